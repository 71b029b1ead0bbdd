// The order's reservation tab: for one product of the order, what was ordered, reserved and is
// still pending, its reservations per warehouse, location and unit, the entry of a new one (which
// the save writes), and Shift+Del on a reservation. The database keeps the lines' reserved
// quantities and the warehouses' stock; the tab only shows what it finds.
#include "sales/selFAC_PEDIDO.h"

#include "documents/PiezasDocumento.h"
#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "products/EntradaLinea.h"
#include "products/FUN_IN_PRODUCTO.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Columns count from 1 and stand in the order of both Define_Columnas_Grid below and the select in
// Producto_Click, whose field c - 1 fills column c. A column added or moved in one of the three
// must be changed in the other two.
enum Columna_Reserva { Col_Res_Bodega = 1, Col_Res_Ubica, Col_Res_UM, Col_Res_Reserva_UM, Col_Res_Reserva_ST, Col_Res_UM_Linea };

}  // namespace

// An entry counts as begun as soon as either the unit or the quantity holds something other than
// blanks, so a half-filled one is present too. A warehouse, location or product chosen alone does
// not make one.
bool selFAC_PEDIDO::Reserva_Pedido::Presente() const
{
    return !QString(um.trimmed() + cantidad.trimmed()).isEmpty();
}

// Runs once, after the tabs exist: it looks up its page by Pestana_Reserva and needs that page to
// have a QVBoxLayout already. It only makes and wires the controls; Llena_Reserva and Lee_Tab6
// bring the data.
void selFAC_PEDIDO::Construye_Reserva()
{
    QWidget* pagina = Pestanas->widget(Pestana_Reserva());
    auto* capa = qobject_cast<QVBoxLayout*>(pagina->layout());
    auto* arriba = new QGridLayout;
    capa->addLayout(arriba);

    // These five must be made before anything below, since the labels are tied to them and the
    // layout takes them.
    Nuevos_Controles_Reserva(pagina, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, RESERVA_UM);
    Opciones_Numero numero;
    numero.conserva_vacio = true;
    // Asked again at each use and not fixed here, because the decimals belong to the product
    // chosen: Producto_Click leaves them in the tag of RESERVA_UM. An empty tag means 5.
    numero.decimales_variables = [this] { return Tag(RESERVA_UM).isEmpty() ? 5 : Tag(RESERVA_UM).toInt(); };
    Configura_Numero(RESERVA_UM, numero);

    arriba->addWidget(Nueva_Etiqueta(pagina, QStringLiteral("lblCODIGO_BODEGA"), QStringLiteral("Bodega que entrega mercadería :"), CODIGO_BODEGA), 0, 0);
    arriba->addWidget(CODIGO_BODEGA, 0, 1);
    arriba->addWidget(Nueva_Etiqueta(pagina, QStringLiteral("lblCODIGO_UBICA"), QStringLiteral("Ubicación de mercadería :"), CODIGO_UBICA), 1, 0);
    arriba->addWidget(CODIGO_UBICA, 1, 1);
    arriba->addWidget(Nueva_Etiqueta(pagina, QStringLiteral("lblCODIGO_PRODUCTO"), QStringLiteral("Producto solicitado en pedido :"), CODIGO_PRODUCTO),
                      2, 0);
    arriba->addWidget(CODIGO_PRODUCTO, 2, 1);
    // The product enquiry of the lines tab, here for the product chosen to reserve.
    auto* consulta = new QToolBar(pagina);
    consulta->setObjectName(QStringLiteral("CONPROD_RESERVA"));
    consulta->setIconSize(QSize(24, 24));
    Agrega_Boton_Producto(consulta);
    connect(consulta, &QToolBar::actionTriggered, this, [this] { Consulta_Producto_Reserva(); });
    // Its own column: the quantities frame at its right spans every row of the entry.
    arriba->addWidget(consulta, 2, 2, Qt::AlignLeft);
    auto* lblUM = Nueva_Etiqueta(pagina, QStringLiteral("lblCODIGO_UM"), QStringLiteral("UM a reservar :"), CODIGO_UM);
    // The label is watched for its moves as well as for double clicks, so that Filtro_Reserva can
    // keep the list image beside it wherever the layout puts it.
    lblUM->installEventFilter(this);
    CONLIS_UM = Nueva_Imagen_Lista(pagina, 5);
    CONLIS_UM->installEventFilter(this);
    arriba->addWidget(lblUM, 3, 0);
    arriba->addWidget(CODIGO_UM, 3, 1, Qt::AlignLeft);
    arriba->addWidget(Nueva_Etiqueta(pagina, QStringLiteral("lblRESERVA_UM"), QStringLiteral("Cantidad a reservar :"), RESERVA_UM), 4, 0);
    arriba->addWidget(RESERVA_UM, 4, 1, Qt::AlignLeft);

    frmCANTIDADES = new QGroupBox(QStringLiteral("Unidades del producto en pedido"), pagina);
    frmCANTIDADES->setObjectName(QStringLiteral("frmCANTIDADES"));
    auto* marco = new QGridLayout(frmCANTIDADES);
    UM_SOLICITADA = new QComboBox(frmCANTIDADES);
    UM_SOLICITADA->setObjectName(QStringLiteral("UM_SOLICITADA"));
    UM_SOLICITADA->setAccessibleName(QStringLiteral("Unidad solicitada"));
    const char* const titulos[][2] = {{"lblPEDIDO", "Pedido"}, {"lblRESERVADO", "Reservado"}, {"lblPENDIENTE", "Pendiente de reserva"}};
    for (int i = 0; i < 3; ++i) {
        auto* t = new QLabel(QString::fromUtf8(titulos[i][1]), frmCANTIDADES);
        t->setObjectName(QLatin1String(titulos[i][0]));
        marco->addWidget(t, 0, i + 1, Qt::AlignRight);
    }
    marco->addWidget(UM_SOLICITADA, 1, 0);
    CST = new QLabel(frmCANTIDADES);
    CST->setObjectName(QStringLiteral("CST"));
    marco->addWidget(CST, 2, 0);
    // Row 0 holds the quantities in the line's unit and row 1 those in the stock unit; the columns
    // follow the titles above. Each cell goes one row down and one column right, leaving row 0 to
    // the titles and column 0 to the units: PR_ST, at f = 1 and c = 2, lands in row 2, column 3.
    QLabel** celdas[2][3] = {{&CP_UM, &CR_UM, &PR_UM}, {&CP_ST, &CR_ST, &PR_ST}};
    const char* const nombres[2][3] = {{"CP_UM", "CR_UM", "PR_UM"}, {"CP_ST", "CR_ST", "PR_ST"}};
    for (int f = 0; f < 2; ++f)
        for (int c = 0; c < 3; ++c) {
            *celdas[f][c] = Nueva_Etiqueta_Valor(frmCANTIDADES, QLatin1String(nombres[f][c]), Qt::AlignRight | Qt::AlignVCenter);
            marco->addWidget(*celdas[f][c], f + 1, c + 1);
        }
    arriba->addWidget(frmCANTIDADES, 0, 3, 5, 1);

    RESERVA = new Grid(pagina);
    RESERVA->setObjectName(QStringLiteral("RESERVA"));
    RESERVA->setAccessibleName(QStringLiteral("Reservas"));
    capa->addWidget(RESERVA, 1);
    auto* nota = new QLabel(QStringLiteral("** Shift+Del = Elimina línea"), pagina);
    nota->setObjectName(QStringLiteral("lblNota2"));
    capa->addWidget(nota);

    Total_Columnas_Grid = 0;
    Define_Columnas_Grid({{"Bodega", "23", "T", "87", "0", false, true},
                          {"Ubicación", "7.375", "T", "10", "0", false, true},
                          {"UM", "4.5", "T", "5", "0", false, true},
                          {"UM Reservado", "7.25", "N", "10", "5", false, true},
                          {"ST Reservado", "7.25", "N", "10", "5", false, true},
                          // The unit of the line the reservation serves: its key with the rest.
                          {"UM Línea", "4.5", "T", "5", "0", true, true}});
    Configura_Grid(RESERVA, objectName() + QStringLiteral("-Reserva"), false, false, true, false, false, true, true, 0);
    // The grid starts without rows; Producto_Click adds one for each reservation it reads.
    RESERVA->Asigna_MaxRows(0);
    RESERVA->Asigna_Alto_Fila(0, 22);

    // The signal activated comes only from a choice made by the user. Code that sets one of these
    // combos must call the matching click method itself, as Lee_Tab6 and Producto_Click do.
    connect(CODIGO_BODEGA, &QComboBox::activated, this, [this] { Bodega_Click(); });
    connect(CODIGO_PRODUCTO, &QComboBox::activated, this, [this] { Producto_Click(); });
    connect(UM_SOLICITADA, &QComboBox::activated, this, [this] { UM_Solicitada_Click(); });
    connect(RESERVA, &Grid::Tecla_Abajo, this, [this](int& tecla, int& shift) { Reserva_KeyDown(tecla, shift); });
    CODIGO_UM->installEventFilter(this);
}

// Fills what does not depend on the order shown: the name of the stock unit and the warehouses.
// The locations are emptied because they belong to a chosen warehouse, and none is chosen after
// this.
void selFAC_PEDIDO::Llena_Reserva()
{
    CST->setText(Obtiene_Valor(QStringLiteral("Select UNIDAD_MEDIDA_ST From IN_PARAMETRO Where CODIGO_EMPRESA = ") + Literal_Empresa())
                     .trimmed());
    // Only active warehouses assigned to the current branch are offered, in code order.
    const auto bodegas = Lee_Filas(QStringLiteral("Select B.CODIGO_BODEGA, B.DESCRIPCION_BODEGA From IN_BODEGA B, IN_BODEGA_SUCURSAL S"
                                                  " Where B.CODIGO_EMPRESA = ")
                                   + Literal_Empresa() + QStringLiteral(" And S.CODIGO_SUCURSAL = ") + Literal_Sucursal()
                                   + QStringLiteral(" And S.CODIGO_EMPRESA = B.CODIGO_EMPRESA And S.CODIGO_BODEGA = B.CODIGO_BODEGA"
                                                    " And B.ESTADO_BODEGA = 'A' Order By B.CODIGO_BODEGA"));
    // Clearing and adding change the current item, so the combo's signals are held back until the
    // list is whole. The first item added becomes the current one; as it is blank, no warehouse is
    // preselected.
    const QSignalBlocker bloqueo(CODIGO_BODEGA);
    CODIGO_BODEGA->clear();
    CODIGO_BODEGA->addItem(QString());
    for (const QStringList& f : bodegas) CODIGO_BODEGA->addItem(f.value(0).trimmed() + QStringLiteral(": ") + f.value(1));
    CODIGO_UBICA->clear();
}

// Only the entry of a new reservation depends on the mode: it opens in modes 1 and 3.
// CODIGO_PRODUCTO and UM_SOLICITADA are left out because they merely choose what is shown and must
// stay usable while consulting.
void selFAC_PEDIDO::Habilita_Reserva()
{
    const bool edita = Modo_Forma == 1 || Modo_Forma == 3;
    for (QWidget* w : std::initializer_list<QWidget*>{CODIGO_BODEGA, CODIGO_UBICA, CODIGO_UM, RESERVA_UM}) w->setEnabled(edita);
    CONLIS_UM->setVisible(edita);
}

void selFAC_PEDIDO::Lee_Pestanas_Propias(bool leido) { Lee_Tab6(leido); }

// Loads the tab late and once: when it is in front, or when leido asks for it, and only while
// Leido_Reserva is down. Whoever changes the order's lines must lower that flag, or the product
// list here stays as it was. The controls are enabled or disabled on every call, loaded or not.
void selFAC_PEDIDO::Lee_Tab6(bool leido)
{
    const bool actual = Pestanas->currentIndex() == Pestana_Reserva();
    Habilita_Reserva();
    if ((actual || leido) && !Leido_Reserva) {
        // Stays raised for the whole load, Producto_Click included, and is lowered before
        // Leido_Reserva marks the tab as read.
        Cargando_Datos = true;
        // Each product of the order's lines once, in the order of the lines.
        const auto productos = Lee_Filas(
            QStringLiteral("Select D.CODIGO_PRODUCTO, P.DESCRIPCION_PRODUCTO From FA_PEDIDO_DET D, IN_PRODUCTO P Where D.CODIGO_EMPRESA = ")
            + Literal_Empresa() + QStringLiteral(" And D.CODIGO_SUCURSAL = ") + Literal_Sucursal()
            + QStringLiteral(" And D.NUMERO_PEDIDO = ") + Literal_Numero()
            + QStringLiteral(" And P.CODIGO_EMPRESA = D.CODIGO_EMPRESA And P.CODIGO_PRODUCTO = D.CODIGO_PRODUCTO"
                             " Group By D.CODIGO_PRODUCTO, P.DESCRIPCION_PRODUCTO Order By Min(D.CORR_INGRESO)"));
        {
            // The block ends with this inner scope, before Producto_Click runs. The blank first
            // item means that no product is chosen after a load.
            const QSignalBlocker bloqueo(CODIGO_PRODUCTO);
            CODIGO_PRODUCTO->clear();
            CODIGO_PRODUCTO->addItem(QString());
            for (const QStringList& f : productos) CODIGO_PRODUCTO->addItem(f.value(0).trimmed() + QStringLiteral(": ") + f.value(1));
            CODIGO_PRODUCTO->setCurrentIndex(0);
        }
        // With the blank item current, this call empties the quantities, the entry and the grid,
        // so nothing of an order shown earlier remains.
        Producto_Click();
        Cargando_Datos = false;
        Leido_Reserva = true;
    }
    // A load asked for by leido can run while another tab is in front; the focus must not be taken
    // from it then.
    if (actual && CODIGO_PRODUCTO->isVisible()) CODIGO_PRODUCTO->setFocus();
}

// The locations are rebuilt for each warehouse, so one of the previous warehouse can't stay
// chosen. Without a warehouse the list is left empty; otherwise the first location by code is
// taken.
void selFAC_PEDIDO::Bodega_Click()
{
    CODIGO_UBICA->clear();
    const QString bodega = Extrae_Codigo(CODIGO_BODEGA).trimmed();
    if (bodega.isEmpty()) return;
    const auto ubicaciones = Lee_Filas(QStringLiteral("Select CODIGO_UBICA, DESCRIPCION_UBICA From IN_UBICACION Where CODIGO_EMPRESA = ")
                                       + Literal_Empresa() + QStringLiteral(" And CODIGO_BODEGA = ") + Convierte_Texto_SQL(bodega)
                                       + QStringLiteral(" Order By CODIGO_UBICA"));
    for (const QStringList& f : ubicaciones) CODIGO_UBICA->addItem(f.value(0).trimmed() + QStringLiteral(": ") + f.value(1));
    if (!ubicaciones.isEmpty()) CODIGO_UBICA->setCurrentIndex(0);
}

// Empties everything that hangs on the product before reading, so that no product, or one without
// lines or reservations, leaves nothing of the one before. Then it sets the decimals, fills the
// units ordered and their quantities, and lists the reservations. A quantity typed but not saved
// is lost when the product changes.
void selFAC_PEDIDO::Producto_Click()
{
    for (QLabel* l : {CP_UM, CP_ST, CR_UM, CR_ST, PR_UM, PR_ST}) l->clear();
    CODIGO_UM->clear();
    RESERVA_UM->clear();
    UM_SOLICITADA->clear();
    RESERVA->Asigna_MaxRows(0);
    const QString producto = Extrae_Codigo(CODIGO_PRODUCTO).trimmed();
    const QString decimales = producto.isEmpty() ? QStringLiteral("5") : Decimales_Producto(producto, QStringLiteral("C"));
    // The number format of RESERVA_UM reads its decimals from this tag, so it is set even when no
    // product is chosen.
    Asigna_Tag(RESERVA_UM, decimales);
    const int cifras = decimales.toInt();
    // Leaves room for ten whole digits whatever the decimals: 5 decimals give 16 characters, 2
    // give 16 - 3 = 13, and 0 give 16 - 1 - 5 = 10, where the decimal point goes as well.
    Limita_Largo(RESERVA_UM, 16 - (cifras == 0 ? 1 : 0) - (5 - cifras));
    if (producto.isEmpty()) return;
    const QString condicion = QStringLiteral(" Where CODIGO_EMPRESA  = ") + Literal_Empresa() + QStringLiteral(" And CODIGO_SUCURSAL = ")
        + Literal_Sucursal() + QStringLiteral(" And NUMERO_PEDIDO = ") + Literal_Numero() + QStringLiteral(" And CODIGO_PRODUCTO = ")
        + Convierte_Texto_SQL(producto);
    const auto unidades = Lee_Filas(QStringLiteral("Select CODIGO_UM From FA_PEDIDO_DET") + condicion + QStringLiteral(" Order By CORR_INGRESO"));
    for (const QStringList& f : unidades) UM_SOLICITADA->addItem(f.value(0).trimmed());
    if (!unidades.isEmpty()) {
        // Setting the index does not raise activated, so the quantities of the first unit are
        // asked for by hand.
        UM_SOLICITADA->setCurrentIndex(0);
        UM_Solicitada_Click();
    }
    // The reservation number is taken from the form's CORR_RESERVA label, found by name. That
    // label must exist under this very name before the method runs; Entrada_Reserva depends on it
    // in the same way.
    const QString correlativo = findChild<QLabel*>(QStringLiteral("CORR_RESERVA"))->text().trimmed();
    const auto reservas = Lee_Filas(
        QStringLiteral("Select Rtrim(R.CODIGO_BODEGA) || ': ' || B.DESCRIPCION_BODEGA, R.CODIGO_UBICA, Rtrim(R.CODIGO_UM), R.RESERVA_UM,"
                       " R.RESERVA_ST, Rtrim(R.UM_LINEA)"
                       "  From FA_PEDIDO_RESERVA R, IN_BODEGA B"
                       " Where R.CODIGO_EMPRESA  = ")
        + Literal_Empresa() + QStringLiteral(" And R.CODIGO_SUCURSAL = ") + Literal_Sucursal()
        + QStringLiteral(" And R.NUMERO_PEDIDO = ") + Literal_Numero() + QStringLiteral(" And R.CORR_RESERVA = ")
        + Convierte_Numero_SQL(correlativo) + QStringLiteral(" And R.CODIGO_PRODUCTO = ") + Convierte_Texto_SQL(producto)
        + QStringLiteral(" And R.CODIGO_EMPRESA = B.CODIGO_EMPRESA And R.CODIGO_BODEGA = B.CODIGO_BODEGA"
                         " Order By R.CODIGO_BODEGA, R.CODIGO_UBICA, R.CODIGO_UM, R.UM_LINEA"));
    for (const QStringList& f : reservas) {
        Agrega_Fila(RESERVA, true);
        const int fila = RESERVA->MaxRows();
        // The columns are defined with five decimals; each new row gets the product's own in both
        // quantity cells, before its texts are written.
        RESERVA->Cambia_Formato(Bloque::Celda(Col_Res_Reserva_UM, fila), [cifras](Formato_Celda& c) { c.decimales = cifras; });
        RESERVA->Cambia_Formato(Bloque::Celda(Col_Res_Reserva_ST, fila), [cifras](Formato_Celda& c) { c.decimales = cifras; });
        for (int c = Col_Res_Bodega; c <= Col_Res_UM_Linea; ++c) RESERVA->Asigna_Texto(c, fila, f.value(c - 1).trimmed());
    }
}

// Shows the quantities of the line with the chosen product and unit. For a line of 10 units that
// make 120 in stock, with 36 reserved, f is 120 / 10 = 12: reserved 36 and 3, pending 84 and 7.
// When nothing is found the cells stay as they are, which is why Producto_Click clears them first.
void selFAC_PEDIDO::UM_Solicitada_Click()
{
    const QString producto = Extrae_Codigo(CODIGO_PRODUCTO).trimmed();
    const QString um = UM_SOLICITADA->currentText().trimmed();
    if (producto.isEmpty() || um.isEmpty()) return;
    // The stored line, as the database keeps its reserved quantity; in the line's unit through
    // the stock units in one unit of it, with five decimals (none for a line of nothing).
    const auto linea = Lee_Filas(
        QStringLiteral("Select CANTIDAD_UM, CANTIDAD_ST, RESERVA_ST, CANTIDAD_ST - RESERVA_ST, round(RESERVA_ST / f, 5),"
                       " round((CANTIDAD_ST - RESERVA_ST) / f, 5)"
                       "  From (Select *, NULLIF(round(CANTIDAD_ST / NULLIF(CANTIDAD_UM, 0), 5), 0) AS f From FA_PEDIDO_DET"
                       " Where CODIGO_EMPRESA = ")
        + Literal_Empresa() + QStringLiteral(" And CODIGO_SUCURSAL = ") + Literal_Sucursal() + QStringLiteral(" And NUMERO_PEDIDO = ")
        + Literal_Numero() + QStringLiteral(" And CODIGO_PRODUCTO = ") + Convierte_Texto_SQL(producto)
        + QStringLiteral(" And CODIGO_UM = ") + Convierte_Texto_SQL(um) + QStringLiteral(") l"));
    if (linea.isEmpty()) return;
    const QStringList& v = linea.first();
    // The numbers are positions in the select, not in the frame: the four stored or subtracted
    // quantities come first and the two divided by f last.
    for (auto [etiqueta, i] : {std::pair{CP_UM, 0}, {CP_ST, 1}, {CR_ST, 2}, {PR_ST, 3}, {CR_UM, 4}, {PR_UM, 5}})
        etiqueta->setText(Cantidad_Sin_Ceros(v.value(i)));
}

// Handles a key pressed on a reservation. The row's values are read first, because the deletion
// below needs them as the key of the stored record. The screen changes only if Quita_Linea_Grid
// reports the row as removed.
void selFAC_PEDIDO::Reserva_KeyDown(int& tecla, int& shift)
{
    if (RESERVA->MaxRows() == 0) return;
    const int fila = RESERVA->ActiveRow();
    if (fila < 1) return;
    // The cell holds code and description together, as the select in Producto_Click joined them;
    // the database function wants the code alone.
    const QString bodega = Codigo_Item(RESERVA->Celda_Texto(Col_Res_Bodega, fila)).trimmed();
    const QString ubica = RESERVA->Celda_Texto(Col_Res_Ubica, fila).trimmed();
    const QString um = RESERVA->Celda_Texto(Col_Res_UM, fila).trimmed();
    const QString um_linea = RESERVA->Celda_Texto(Col_Res_UM_Linea, fila).trimmed();
    const QString producto = Extrae_Codigo(CODIGO_PRODUCTO).trimmed();
    // The callback asks the user and then deletes in the database; a refusal or a failed statement
    // returns false. The line's unit is passed too, since reservations alike in warehouse,
    // location and unit may serve lines ordered in different units.
    const bool quitada = Quita_Linea_Grid(RESERVA, tecla, shift, [&] {
        if (Muestra_Confirmacion(QStringLiteral("Está seguro de eliminar la reserva en: ") + um + QStringLiteral(", para la bodega: ") + bodega
                                     + QStringLiteral(" y ubicación: ") + ubica + QStringLiteral("?"),
                                 false)
            != Boton_Si)
            return false;
        return Ejecuta_SQL(QStringLiteral("Select FA_Elimina_Reserva(p_codigo_empresa => ") + Literal_Empresa()
                           + QStringLiteral(", p_codigo_sucursal => ") + Literal_Sucursal() + QStringLiteral(", p_numero_pedido => ")
                           + Literal_Numero() + QStringLiteral(", p_codigo_bodega => ") + Convierte_Texto_SQL(bodega)
                           + QStringLiteral(", p_codigo_ubica => ") + Convierte_Texto_SQL(ubica) + QStringLiteral(", p_codigo_producto => ")
                           + Convierte_Texto_SQL(producto) + QStringLiteral(", p_codigo_um => ") + Convierte_Texto_SQL(um)
                           + QStringLiteral(", p_um_linea => ") + Convierte_Texto_SQL(um_linea) + QStringLiteral(")"));
    });
    if (!quitada) return;
    RESERVA->Asigna_MaxRows(RESERVA->MaxRows() - 1);
    // The lines show their new pending quantities when next shown.
    Leido_Tab0 = false;
    // The quantities are read again from the stored line and not reckoned here, so the cells show
    // what the database holds after the deletion.
    UM_Solicitada_Click();
    RESERVA->setFocus();
}

// The mode is tested here as well as in Habilita_Reserva, because the label is not disabled there
// and takes double clicks in any mode.
void selFAC_PEDIDO::Abre_Lista_UM()
{
    if (Modo_Forma != 1 && Modo_Forma != 3) return;
    Elige_UM_Linea(this, CODIGO_PRODUCTO, Extrae_Codigo(CODIGO_PRODUCTO).trimmed(), CODIGO_UM, [this] { window()->activateWindow(); });
}

// Returns true only for an event it has used up, which then goes no further. Moves and resizes of
// the label are acted on but still passed along, so the label handles them as usual.
bool selFAC_PEDIDO::Filtro_Reserva(QObject* objeto, QEvent* evento)
{
    // Events can arrive before Construye_Reserva has made the controls.
    if (!CODIGO_UM) return false;
    // The label is known by its object name, as no member keeps it; renaming it in
    // Construye_Reserva would silence its double click and leave the image unplaced.
    const bool etiqueta = objeto->objectName() == QLatin1String("lblCODIGO_UM");
    if (etiqueta && (evento->type() == QEvent::Move || evento->type() == QEvent::Resize))
        Coloca_CONLIS(static_cast<QWidget*>(objeto), CONLIS_UM);
    if (objeto != CODIGO_UM && objeto != CONLIS_UM && !etiqueta) return false;
    if (evento->type() == QEvent::MouseButtonDblClick) {
        Abre_Lista_UM();
        return true;
    }
    if (objeto == CODIGO_UM && evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // F4 alone opens the list; with Shift it is left to others.
        if (tecla->key() == Qt::Key_F4 && !(tecla->modifiers() & Qt::ShiftModifier)) {
            Abre_Lista_UM();
            return true;
        }
    }
    return false;
}

// True means that the reservations don't stand in the way: either the terms are not cash, meaning
// DIAS_PLAZO is not 0, or no line differs. On cash terms a line of 120 in stock units with 119 or
// 121 reserved gives false.
bool selFAC_PEDIDO::Reserva_Contado()
{
    // Only an order on cash terms needs every line wholly reserved (neither short nor beyond).
    const QString condicion = CODIGO_CONDICION->currentIndex() < 0 ? QString() : Codigo_Item(CODIGO_CONDICION->currentText());
    if (Obtiene_Valor(QStringLiteral("Select 1 From GN_CONDICION_PAGO Where CODIGO_EMPRESA = ") + Literal_Empresa()
                      + QStringLiteral(" And CODIGO_CONDICION = ") + Convierte_Texto_SQL(condicion) + QStringLiteral(" And DIAS_PLAZO = 0"))
            .trimmed()
            .isEmpty())
        return true;
    // The statement is gathered piece by piece and then run by Existen_Registros, so no other
    // query may be built between these lines.
    Agrega_SQL(QStringLiteral("Select 1 From FA_PEDIDO_DET"));
    Agrega_Condicion();
    Agrega_SQL(QStringLiteral("   And RESERVA_ST <> CANTIDAD_ST"));
    return !Existen_Registros(QString());
}

// Copies the tab's entry as it stands, trimmed and without judging it: any text may be empty.
// Presente tells whether there is an entry at all.
selFAC_PEDIDO::Reserva_Pedido selFAC_PEDIDO::Entrada_Reserva() const
{
    Reserva_Pedido r;
    r.bodega = Extrae_Codigo(CODIGO_BODEGA).trimmed();
    const QString ubicacion = CODIGO_UBICA->currentText().trimmed();
    r.ubicacion = Codigo_Item(ubicacion).trimmed();
    // The whole text is compared, description included and with capitals counting, so a bare code
    // is not taken as listed even though ubicacion would hold it.
    r.ubicacion_listada = !ubicacion.isEmpty() && CODIGO_UBICA->findText(ubicacion) >= 0;
    r.producto = Extrae_Codigo(CODIGO_PRODUCTO).trimmed();
    r.um_linea = UM_SOLICITADA->currentText().trimmed();
    r.um = CODIGO_UM->text().trimmed();
    r.cantidad = RESERVA_UM->text().trimmed();
    r.correlativo = findChild<QLabel*>(QStringLiteral("CORR_RESERVA"))->text().trimmed();
    return r;
}

void selFAC_PEDIDO::Consulta_Producto_Reserva()
{
    const QString producto = Extrae_Codigo(CODIGO_PRODUCTO).trimmed();
    // The word Producto standing as the code is treated like no product: a notice is shown and no
    // enquiry opens.
    if (producto.isEmpty() || producto == QLatin1String("Producto")) {
        Muestra_Aviso(Aviso_Sin_Producto());
        return;
    }
    Abre_Consulta_Producto(producto);
}
