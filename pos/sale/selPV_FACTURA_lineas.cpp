// The lines of the till's transaction and their reservation: the product entry (code, unit and
// quantity) becomes a line of the grid at Aceptar, a line in the same unit grows, and the
// product's associated products follow as lines of their own; a stored line is deleted at once
// with its product's reservations; the reservation tab shows, for a product and one of its lines,
// the quantities ordered, reserved and pending, lists the product's reservations, writes one with
// the save and deletes one with Shift+Del. The store database keeps every line's reserved quantity.
#include "pos/sale/selPV_FACTURA.h"

#include "documents/PiezasDocumento.h"
#include "frame/db/Conexion.h"
#include "frame/db/Decimal.h"
#include "frame/db/Literales.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "pos/FUN_PV_PRODUCTO.h"
#include "pos/sale/parPWD_PV.h"
#include "pos/sale/selPV_FACTURA_privado.h"
#include "products/EntradaLinea.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {

// Columns of the lines grid.
enum { Col_Lin_Cantidad = 1, Col_Lin_UM = 2, Col_Lin_Producto = 3, Col_Lin_Descripcion = 4, Col_Lin_Pendiente = 7, Col_Lin_Descuento = 9, Col_Lin_Stock = 16,
       Col_Lin_Reservado = 17, Col_Lin_Corr = 18, Col_Lin_Graba = 19 };

const Columnas_Linea Columnas_Entrada{Col_Lin_Cantidad, Col_Lin_UM, Col_Lin_Producto, Col_Lin_Descripcion, Col_Lin_Graba};

const QString Formato_Largo = QStringLiteral("##############0.0000000000");

bool Edita(int modo) { return modo == 1 || modo == 3; }

bool Es_Positiva(const QString& cantidad)
{
    Decimal d;
    return Lee_Decimal(cantidad.trimmed(), d) && !d.negativo && !Es_Cero(d);
}

QString Sin_Miles(QString texto) { return texto.remove(QLatin1Char(',')).trimmed(); }

bool Es_Tecla_Numerica(int tecla) { return (tecla >= 96 && tecla <= 105) || tecla == Tecla_Decimal; }

// "Select funcion(company, branch, transaction, argumentos...)": the order's key literals first.
QString Llamada(const QString& funcion, const QList<QPair<QString, QString>>& llave, const QStringList& argumentos)
{
    QStringList todos;
    for (const auto& campo : llave) todos << campo.second;
    return QStringLiteral("Select ") + funcion + QLatin1Char('(') + (todos + argumentos).join(QStringLiteral(", ")) + QLatin1Char(')');
}

int Decimales_Cantidad(const QString& producto) { return Decimales_Producto_PV(producto, QStringLiteral("C")).toInt(); }

}  // namespace

void selPV_FACTURA::Conecta_Lineas()
{
    Opciones_Numero numero;
    numero.conserva_vacio = true;
    numero.miles = true;
    numero.decimales_variables = [this] { return Decimales_Cantidad(Producto_Actual); };
    Configura_Numero(CANTIDAD, numero);
    Opciones_Numero reserva = numero;
    reserva.decimales_variables = [this] { return Tag_Control(RESERVA_UM).isEmpty() ? 5 : Tag_Control(RESERVA_UM).toInt(); };
    Configura_Numero(RESERVA_UM, reserva);
    Teclea_Mayusculas(PRODUCTO, true);
    // Left after typing: the code is resolved at once (and again at Aceptar).
    connect(PRODUCTO, &QLineEdit::editingFinished, this, [this] {
        if (!Edita(Modo_Forma) || !PRODUCTO->isModified()) return;
        PRODUCTO->setModified(false);
        Resuelve_Producto();
    });

    // A quantity changed in the grid (the row is marked where the grid is built) reaches the
    // line's associated products.
    connect(DETALLE, &Grid::Cambio, this, [this](int col, int fila) {
        if (col == Col_Lin_Graba || fila < 1 || Leyendo_Datos) return;
        const QString cantidad = Sin_Miles(DETALLE->Celda_Texto(Col_Lin_Cantidad, fila));
        if (Es_Positiva(cantidad))
            Revisa_Asociados(DETALLE->Celda_Texto(Col_Lin_Producto, fila).trimmed(), cantidad, DETALLE->Celda_Texto(Col_Lin_UM, fila).trimmed());
    });
    connect(DETALLE, &Grid::Tecla_Abajo, this, [this](int& tecla, int& shift) {
        if (DETALLE->MaxRows() == 0 || !Quita_Linea_Grid(DETALLE, tecla, shift, [this] { return Del_DET(); })) return;
        // The lines keep no blank row: the row count follows the lines.
        DETALLE->Asigna_MaxRows(DETALLE->MaxRows() - 1);
        Actualiza_Totales();
    });
    connect(DETALLE, &Grid::Doble_Click, this, [this](int, int fila) {
        if (fila < 1 || fila > DETALLE->MaxRows() || !FAC_FACTURA_PV->isTabEnabled(6)) return;
        const QString producto = DETALLE->Celda_Texto(Col_Lin_Producto, fila).trimmed();
        Muestra_Tab(6);
        const int indice = Busca_Codigo(CODIGO_PRODUCTO, producto);
        CODIGO_PRODUCTO->setCurrentIndex(indice);
        if (indice < 0) CODIGO_PRODUCTO_Click();
    });
    connect(DETALLE, &Grid::Click_Derecho, this, [this](int, int, const QPoint& posicion) {
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("mnuDescuento"));
        menu.setTitle(QStringLiteral("Descuentos"));
        QAction* descuento = menu.addAction(QStringLiteral("%Desc. Producto"));
        descuento->setObjectName(QStringLiteral("mnuDESC_PRODUCTO"));
        menu.addSeparator();
        menu.addAction(QStringLiteral("Regresar"));
        if (menu.exec(posicion) == descuento) Descuento_Producto();
    });

    connect(RESERVA, &Grid::Tecla_Abajo, this, [this](int& tecla, int& shift) {
        if (RESERVA->MaxRows() == 0 || Modo_Forma == 4 || tecla != Tecla_Suprimir || shift != 1) return;
        if (Elimina_Reserva()) {
            tecla = 0;
            shift = 0;
        }
    });
}

// ---------------------------------------------------------------------------------------------
// The lines

void selPV_FACTURA::Resuelve_Producto() { Resuelve_Producto_Linea_PV(PRODUCTO, desPRODUCTO, UM, CANTIDAD, Producto_Actual, false); }

bool selPV_FACTURA::Toma_Linea()
{
    const Paso_Linea paso = Paso_Entrada_Linea(
        PRODUCTO, UM, CANTIDAD, Producto_Actual, [this] { Resuelve_Producto(); },
        [this] {
            if (FAC_FACTURA_PV->currentIndex() != 0) Muestra_Tab(0);
        },
        &sumada_);
    if (paso == Paso_Linea::Agrega) UM_Actual = UM->text().trimmed();
    if ((paso == Paso_Linea::Agrega || paso == Paso_Linea::Reemplaza) && Linea_Grid(paso == Paso_Linea::Reemplaza))
        sumada_.Recuerda(PRODUCTO, UM, CANTIDAD);
    return paso != Paso_Linea::Detiene;
}

bool selPV_FACTURA::Linea_Grid(bool reemplaza)
{
    bool nueva = false;
    const int fila = Pon_Linea_Grid(DETALLE, Columnas_Entrada, Producto_Actual, desPRODUCTO->text(), UM_Actual, Cantidad_Linea(CANTIDAD),
                                    Decimales_Cantidad(Producto_Actual), reemplaza, nueva);
    Revisa_Asociados(QString(), nueva ? QStringLiteral("0") : Sin_Miles(DETALLE->Celda_Texto(Col_Lin_Cantidad, fila)), UM_Actual);
    if (nueva) Limpiar_Det();
    return !nueva && !reemplaza;
}

void selPV_FACTURA::Revisa_Asociados(QString producto, const QString& cantidad, const QString& um)
{
    if (producto.isEmpty()) producto = Producto_Actual;
    const bool cambia = Es_Positiva(cantidad);
    const QString base = cambia ? cantidad.trimmed() : Cantidad_Linea(CANTIDAD);
    // The database walks the associations, each product once along its chain, so a circle ends.
    Agrega_SQL(QStringLiteral("Select codigo_producto, codigo_um, Round(cantidad, 5), nivel"));
    Agrega_SQL(QStringLiteral("  From PV_Productos_Asociados(") + Literal_Empresa() + QStringLiteral(", ") + Convierte_Texto_SQL(producto)
               + QStringLiteral(", ") + Convierte_Texto_SQL(um) + QStringLiteral(", ")
               + Convierte_Numero_SQL(Formatea_Texto_Numero(base, Formato_Largo)) + QStringLiteral(")"));
    for (const QStringList& campos : Lee_Filas(QString())) {
        if (campos.size() < 4) continue;
        QString asociado = campos[0].trimmed(), unidad = campos[1].trimmed();
        // Below the first level the quantity is always the one of the product above. A new line's
        // associated product already ordered in that unit adds to its line: an order holds one
        // line per product and unit, so a second row would replace the first's quantity.
        const bool sigue = cambia || campos[3].trimmed().toInt() > 1;
        int fila = 0;
        QString cantidad_fila = campos[2].trimmed();
        if (Ubica_prod(asociado, unidad)) {
            fila = DETALLE->Row();
            if (!sigue) cantidad_fila = Suma_Cantidades(DETALLE->Celda_Texto(Col_Lin_Cantidad, fila), cantidad_fila);
        } else {
            Agrega_Fila(DETALLE, false);
            fila = DETALLE->MaxRows();
            DETALLE->Asigna_Texto(Col_Lin_Producto, fila, asociado);
            DETALLE->Asigna_Texto(Col_Lin_UM, fila, unidad);
            DETALLE->Cambia_Formato(Bloque::Celda(Col_Lin_Cantidad, fila), [](Formato_Celda& f) { f.decimales = 5; });
        }
        DETALLE->Asigna_Texto(Col_Lin_Cantidad, fila, cantidad_fila);
        DETALLE->Asigna_Texto(Col_Lin_Graba, fila, QStringLiteral("*"));
    }
}

bool selPV_FACTURA::Del_DET()
{
    const int fila = DETALLE->ActiveRow();
    if (fila < 1 || fila > DETALLE->MaxRows()) return false;
    const QString producto = DETALLE->Celda_Texto(Col_Lin_Producto, fila).trimmed();
    const QString um = DETALLE->Celda_Texto(Col_Lin_UM, fila).trimmed();
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de eliminar el producto: ") + producto + QStringLiteral("?"), false) != Boton_Si)
        return false;
    // A row never stored (an associated product entered since the last save) only leaves the grid.
    if (DETALLE->Celda_Texto(Col_Lin_Corr, fila).trimmed().isEmpty()) return true;
    // One statement: the product's reservations, the line and the product's other lines reserved
    // again go together or not at all.
    if (!Ejecuta_SQL(Llamada(QStringLiteral("PV_Elimina_Linea"), Llave(), {Convierte_Texto_SQL(producto), Convierte_Texto_SQL(um)}))) return false;
    Refresca_Reservado(producto);
    DETALLE->Activa(Col_Lin_Cantidad, fila);
    return true;
}

void selPV_FACTURA::Refresca_Reservado(const QString& producto)
{
    Agrega_SQL(QStringLiteral("Select Rtrim(CODIGO_UM), CANTIDAD_ST - RESERVA_ST, RESERVA_ST"));
    Agrega_SQL(QStringLiteral("  From PV_FACTURA_DET"));
    Agrega_Condicion();
    Agrega_SQL(QStringLiteral("   And CODIGO_PRODUCTO   = ") + Convierte_Texto_SQL(producto));
    for (const QStringList& campos : Lee_Filas(QString())) {
        QString otro = producto, unidad = campos.value(0).trimmed();
        if (!Ubica_prod(otro, unidad)) continue;
        DETALLE->Asigna_Texto(Col_Lin_Pendiente, DETALLE->Row(), campos.value(1));
        DETALLE->Asigna_Texto(Col_Lin_Reservado, DETALLE->Row(), campos.value(2));
    }
}

void selPV_FACTURA::Descuento_Producto()
{
    if (!Edita(Modo_Forma)) {
        Muestra_Error(QStringLiteral("Solo puede solicitar modificar el descuento del producto cuando esta AGREGANDO o MODIFICANDO"));
        return;
    }
    QString porcentaje, autorizacion;
    if (!Autoriza_PV(3, this, &porcentaje, &autorizacion)) return;
    const int fila = DETALLE->ActiveRow();
    if (fila < 1 || fila > DETALLE->MaxRows()) return;
    Autorizacion_Producto = autorizacion;
    Producto_Autorizado = DETALLE->Celda_Texto(Col_Lin_Producto, fila).trimmed();
    UM_Autorizada = DETALLE->Celda_Texto(Col_Lin_UM, fila).trimmed();
    DETALLE->Asigna_Texto(Col_Lin_Descuento, fila, porcentaje);
    DETALLE->Asigna_Texto(Col_Lin_Graba, fila, QStringLiteral("*"));
    Botones_ButtonClick(QStringLiteral("Aceptar"));
}

// ---------------------------------------------------------------------------------------------
// The keypad

bool selPV_FACTURA::Teclado_Lineas(int& tecla, int shift)
{
    Tecla_Atendida = false;
    if (!Edita(Modo_Forma) || FAC_FACTURA_PV->currentIndex() != 0 || !Es_Tecla_Numerica(tecla) || shift != 0) return false;
    QWidget* foco = QApplication::focusWidget();
    for (QWidget* propio : std::initializer_list<QWidget*>{DETALLE, CANTIDAD, NUM_FACTURA})
        if (foco && (foco == propio || propio->isAncestorOf(foco))) return false;
    QString decimales;
    Teclado_Numerico_PV(static_cast<short>(tecla), static_cast<short>(shift), CANTIDAD, Limpia_Cantidad, Tecla_Atendida, Producto_Actual,
                        decimales);
    if (Tecla_Atendida) tecla = 0;
    return Tecla_Atendida;
}

// ---------------------------------------------------------------------------------------------
// The reservation tab

bool selPV_FACTURA::Graba_Reserva()
{
    // A new order has no lines to reserve yet and its reservation tab is locked: the warehouse
    // left chosen from another order must not stop its save.
    if (Modo_Forma == 1) return true;
    const bool vacia = Codigo_Item(CODIGO_BODEGA->currentText()).isEmpty() && CODIGO_UBICA->currentText().trimmed().isEmpty()
        && CODIGO_UM->text().trimmed().isEmpty() && RESERVA_UM->text().trimmed().isEmpty();
    if (vacia) return true;
    // The warehouse and location stay chosen after a reservation for the next one; away from the
    // reservation tab, with no unit or quantity typed, they ask for none (the cash typed after
    // reserving is saved).
    if (FAC_FACTURA_PV->currentIndex() != 6 && CODIGO_UM->text().trimmed().isEmpty() && RESERVA_UM->text().trimmed().isEmpty()) return true;
    QString mensaje;
    if (Valida_Requerido(CODIGO_BODEGA, FAC_FACTURA_PV, 6, false, mensaje, false)) return false;
    if (Valida_Requerido(CODIGO_UBICA, FAC_FACTURA_PV, 6, false, mensaje, true)) return false;
    if (Valida_Requerido(CODIGO_PRODUCTO, FAC_FACTURA_PV, 6, false, mensaje, false)) return false;
    if (Valida_Requerido(CODIGO_UM, FAC_FACTURA_PV, 6, false, mensaje, false)) return false;
    if (Valida_Requerido(RESERVA_UM, FAC_FACTURA_PV, 6, false, mensaje, false)) return false;
    const QString producto = Codigo_Item(CODIGO_PRODUCTO->currentText());
    Asigna_Tag_Control(CODIGO_PRODUCTO, producto);
    // The database converts the quantity to stock units, refuses a unit the product lacks and
    // recomputes the line's reserved quantity in the same statement.
    const QStringList argumentos = {Convierte_Texto_SQL(Codigo_Item(CODIGO_BODEGA->currentText())),
                                    Convierte_Texto_SQL(Codigo_Item(CODIGO_UBICA->currentText())),
                                    Convierte_Texto_SQL(producto),
                                    Convierte_Texto_SQL(CODIGO_UM->text().trimmed()),
                                    Convierte_Numero_SQL(Sin_Miles(RESERVA_UM->text())),
                                    Convierte_Texto_SQL(UM_SOLICITADA->currentText().trimmed())};
    if (!Ejecuta_SQL(Llamada(QStringLiteral("PV_Graba_Reserva"), Llave(), argumentos))) return false;
    Ir_A_Reserva = true;
    return true;
}

void selPV_FACTURA::Vuelve_A_Reserva()
{
    if (!Ir_A_Reserva) return;
    const QString producto = Tag_Control(CODIGO_PRODUCTO);
    Muestra_Tab(6);
    const int indice = Busca_Codigo(CODIGO_PRODUCTO, producto);
    if (CODIGO_PRODUCTO->currentIndex() == indice) CODIGO_PRODUCTO_Click();
    else CODIGO_PRODUCTO->setCurrentIndex(indice);
    Asigna_Tag_Control(CODIGO_PRODUCTO, QString());
    Ir_A_Reserva = false;
}

bool selPV_FACTURA::Elimina_Reserva()
{
    const int fila = RESERVA->ActiveRow();
    if (fila < 1 || fila > RESERVA->MaxRows() || fila > Lineas_Reserva.size()) return false;
    const QString unidad = RESERVA->Celda_Texto(3, fila).trimmed();
    const QString bodega = Codigo_Item(RESERVA->Celda_Texto(1, fila));
    const QString ubicacion = RESERVA->Celda_Texto(2, fila).trimmed();
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de eliminar la reserva en: ") + unidad + QStringLiteral(", para la bodega: ") + bodega
                                 + QStringLiteral(" y ubicación: ") + ubicacion + QStringLiteral("?"),
                             false)
        != Boton_Si)
        return false;
    const QString producto = Codigo_Item(CODIGO_PRODUCTO->currentText());
    const bool hecho = Ejecuta_SQL(Llamada(QStringLiteral("PV_Elimina_Reserva"), Llave(),
                                           {Convierte_Texto_SQL(bodega), Convierte_Texto_SQL(ubicacion), Convierte_Texto_SQL(producto),
                                            Convierte_Texto_SQL(unidad), Convierte_Texto_SQL(Lineas_Reserva.at(fila - 1))}));
    if (hecho) {
        Refresca_Reservado(producto);
        UM_SOLICITADA_Click();
        RESERVA->Asigna_Row(fila);
        RESERVA->Action(5);
        RESERVA->Asigna_MaxRows(RESERVA->MaxRows() - 1);
        Lineas_Reserva.removeAt(fila - 1);
    }
    RESERVA->setFocus();
    return hecho;
}
