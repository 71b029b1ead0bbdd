/*
 * Runs the product form: it lists the products of IN_PRODUCTO, loads the chosen one into a set of
 * tabs and saves it with its subcodes, units, associated products, suppliers and image. A click in
 * the list fills the first boxes from the row, and LeeDatos reads the rest by the product code.
 * Modo_Forma decides what can be edited, and Producto_Click narrows that to the open tab. On
 * saving, Valida_Campos and Valida_Adicional check the input and Graba writes it all in one
 * transaction. The flags cargando and grabando tell the shared handlers that a load or a save is
 * going on.
 */
#include "inventory/selPRODUCTO_Privado.h"

#include "frame/ui/Derechos.h"

#include <QApplication>

using namespace Forma_Producto;

selPRODUCTO::selPRODUCTO(QWidget* parent)
    : FormaCatalogo(QStringLiteral("selPRODUCTO"), QStringLiteral("Productos y servicios"), parent), d(std::make_unique<Privado>())
{
    resize(Pixeles(13300), Pixeles(8550));
    Mantenimiento->setGeometry(Pixeles(5310), Pixeles(900), Pixeles(7900), Pixeles(7575));

    d->Producto = new QTabWidget(Mantenimiento);
    d->Producto->setObjectName(QStringLiteral("Producto"));
    d->Producto->tabBar()->installEventFilter(this);
    Agrega_Detalle(d->Producto, true);

    // The controls and grids behind d are made here. The event filters on the supplier controls,
    // the note and the tab handler below come after these calls, because they use those pointers.
    Crea_General();
    Crea_Clasificacion();
    Crea_Subcodigos();
    Crea_Unidades();
    Crea_Asociados();
    Crea_Existencia();
    Crea_Imagen();
    for (QWidget* w : std::initializer_list<QWidget*>{d->CODIGO_PROVEEDOR, d->lbl[Proveedor], d->CONLIS[Proveedor]})
        w->installEventFilter(this);

    // Every tab's caption in sight: the frame is as wide as the tab bar needs.
    d->Producto->setUsesScrollButtons(false);
    // The form grows by as much as the frame, so the space to the right of the frame stays the
    // same. If the tabs need 600 pixels and the frame has 560, both grow by 40. The form has to be
    // resized first, while Mantenimiento still gives its old width.
    const int ancho_pestanas = d->Producto->tabBar()->sizeHint().width() + Pixeles(300);
    if (Mantenimiento->width() < ancho_pestanas) {
        resize(width() + ancho_pestanas - Mantenimiento->width(), height());
        Mantenimiento->resize(ancho_pestanas, Mantenimiento->height());
    }

    d->lblNota = Agrega_Nota(Nota);
    d->lblNota->hide();
    // Connected only after the tabs are built: a QTabWidget emits currentChanged when it gets its
    // first tab, and Producto_Click would then run on grids that do not exist yet. Qt passes only
    // the new index, so the tab being left is kept in pestana_previa. It is updated before the
    // call, because Producto_Click sets it back when it refuses the new tab.
    connect(d->Producto, &QTabWidget::currentChanged, this, [this](int) {
        const int previa = d->pestana_previa;
        d->pestana_previa = d->Producto->currentIndex();
        Producto_Click(previa);
    });
    // Whenever the list loses the focus, the associated products start at their first cell.
    Registros->installEventFilter(this);
}

// Defined here, where Privado is a complete type, as the unique_ptr needs that to delete it.
selPRODUCTO::~selPRODUCTO() = default;

// ---------------------------------------------------------------------------------------------
// Set-up

void selPRODUCTO::Datos_seleccion()
{
    Tabla_Forma = QStringLiteral("IN_PRODUCTO");
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    // The order of these columns is a contract with Registros_ItemClick, which reads them back by
    // position: cell 1 is the code, cell 2 the description, and so on to cell 6, the state. A
    // column put in between shifts the cells after it.
    Define_Columna(QStringLiteral("RTrim(CODIGO_PRODUCTO)"), QStringLiteral("Código"), 1500, 0, c, 30, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_PRODUCTO"), QStringLiteral("Descripción"), 3360, 0, c, 80, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_CORTA_PRODUCTO"), QStringLiteral("Descripción corta"), 1440, 0, c, 20, 0);
    // Wide enough for a thirteen-digit bar code.
    Define_Columna(QStringLiteral("RTrim(CODIGO_BARRAS)"), QStringLiteral("Código barras"), 1800, 0, c, 30, 0);
    Define_Columna(QStringLiteral("RTrim(COD_PRODUCTO_PROVEEDOR)"), QStringLiteral("Código proveedor"), 1500, 0, c, 30, 0);
    // The text matches the entries that Define_Sel gives ESTADO_PRODUCTO, so the cell can be used
    // to select the entry. Whatever is not 'A', a null included, is shown as inactive.
    Define_Columna(QStringLiteral("Case ESTADO_PRODUCTO When 'A' Then 'A: Activo' Else 'I: Inactivo' End"),
                   QStringLiteral("Estado"), 1000, 0, c, 20, 0);
    Orden_Lista = QStringLiteral("1");
}

void selPRODUCTO::Define_Sel()
{
    FormaCatalogo::Define_Sel();
    Alinea_Control();
    // Signals are blocked so that filling a combo does not run its click handler. The index is set
    // to -1 because Qt selects the first entry by itself when items are added to an empty combo.
    auto llena = [](QComboBox* combo, const QStringList& elementos) {
        const QSignalBlocker bloqueo(combo);
        combo->clear();
        combo->addItems(elementos);
        combo->setCurrentIndex(-1);
    };
    // The order of the entries matters as well as their text, since Limpiar picks its defaults by
    // index: 0 in ESTADO_PRODUCTO is "A: Activo" and 1 in EXENTO_IVA is "N: No es exento".
    llena(d->CODIGO_BARRAS_SUBCODIGO, {QStringLiteral("N: No crea"), QStringLiteral("S: Si crea")});
    llena(d->ESTADO_PRODUCTO, {QStringLiteral("A: Activo"), QStringLiteral("I: Inactivo")});
    llena(d->TIPO_COSTO, {QStringLiteral("P: Promedio"), QStringLiteral("B: Por bodega"), QStringLiteral("E: PEPS"),
                          QStringLiteral("U: UEPS"), QStringLiteral("S: Último / Standard")});
    llena(d->ORIGEN_PRODUCTO, {QStringLiteral("N: Nacional"), QStringLiteral("I: Importado")});
    llena(d->SUGERENCIA_COMPRA, {QStringLiteral("E: Estadístico"), QStringLiteral("P: Pronóstico de venta")});
    llena(d->TPO_TIEMPO_DISPONIBLE, {QStringLiteral("D: Días"), QStringLiteral("M: Meses"), QStringLiteral("A: Años")});
    llena(d->EXENTO_IVA, {QStringLiteral("S: Si es exento"), QStringLiteral("N: No es exento")});
    llena(d->PRODUCTO_COMPUESTO, {QStringLiteral("N: No compuesto; productos asociados son adicionales"),
                                  QStringLiteral("S: Si compuesto; productos asociados lo componen")});
    Define_grids();
    Aplica_Mascara_Costo();
}

// The subcode grid is not among these: its layout depends on the product, so Define_SCod is called
// when a product is read and again when its tab is opened.
void selPRODUCTO::Define_grids()
{
    Define_Grid_Unidades();
    Define_Grid_Asociados();
    Define_Grid_Proveedores();
}

void selPRODUCTO::Refresh_data()
{
    // Another company: its units, its rights on costs.
    Define_grids();
    Aplica_Mascara_Costo();
    FormaCatalogo::Refresh_data();
}

void selPRODUCTO::Aplica_Mascara_Costo()
{
    // Asked again at every read: a right taken away while the form is open hides the costs at once.
    d->costo_oculto = !Valida_Acceso(QStringLiteral("COS"));
    for (QLineEdit* costo : {d->COSTO_PROMEDIO, d->COSTO_ACTIVO}) {
        costo->setEchoMode(d->costo_oculto ? QLineEdit::Password : QLineEdit::Normal);
    }
}

// The echo mode of the box is itself the record of the mask. LeeDatos puts zero in a masked cost,
// and Parametros_ABC relies on this test to leave p_costo_activo out; without it that zero would
// be sent as the cost.
bool selPRODUCTO::Costo_Enmascarado(const QLineEdit* costo) const { return costo->echoMode() == QLineEdit::Password; }

void selPRODUCTO::Cambia_decimales()
{
    const QString valor = Obtiene_Valor(QStringLiteral("Select DECIMAL_EN_CANTIDAD  From IN_TIPO_PRODUCTO Where CODIGO_EMPRESA   = ")
                                        + Literal_Empresa() + QStringLiteral("   And CODIGO_TIPO_PROD = ")
                                        + Convierte_Texto_SQL(d->codigo[Tipo_Prod]->text()));
    // An empty or non-numeric answer becomes 0 through toInt, and a negative one is raised to 0,
    // so the value can be used directly as a count of digits: "3" gives 3, "" and "-1" give 0.
    d->Decimales_Cantidad = qMax(0, valor.trimmed().toInt());
    Aplica_Decimales_UM();
}

int selPRODUCTO::Decimales_Cantidad() const { return d->Decimales_Cantidad; }

// ---------------------------------------------------------------------------------------------
// Modes and the record

void selPRODUCTO::Habilita_Detalle()
{
    // The tabs can be browsed in every mode; editing is decided control by control.
    Mantenimiento->setEnabled(true);
    Habilita_Campos();
    SUGERENCIA_COMPRA_Click();
    CODIGO_TIPO_SUBCODIGO_Change();
    // Modes 2 and 4 change nothing in the grids, so they are locked there, while 1 and 3 leave
    // them open to editing.
    const bool bloquea = Modo_Forma == 2 || Modo_Forma == 4;
    Bloquea_Grid(d->SCOD, bloquea, QString(), QString());
    Bloquea_Grid(d->UM, bloquea, QString(), QString());
    Bloquea_Grid(d->ASOCIADO, bloquea, QStringLiteral("2,"), QString());
    Bloquea_Grid(d->PRODPROV, bloquea, QString(), QStringLiteral("1,8,"));
    Botones->setEnabled(Modo_Forma != 4);
    // Comes last because Habilita_Campos enables the supplier box and cmdNewCol by mode alone, and
    // Producto_Click then limits them to their own tab.
    Producto_Click(0);
}

void selPRODUCTO::Habilita_Campos()
{
    const bool edita = Modo_Forma == 1 || Modo_Forma == 3;
    // The code and the cost type can be set only while adding; in mode 3 they stay as they were
    // stored. The state works the other way round: a new product is set to the first entry,
    // active, and only mode 3 can change it.
    d->CODIGO_PRODUCTO->setEnabled(Modo_Forma == 1);
    d->TIPO_COSTO->setEnabled(Modo_Forma == 1);
    for (QWidget* w : std::initializer_list<QWidget*>{
             d->DESCRIPCION_PRODUCTO, d->DESCRIPCION_CORTA_PRODUCTO, d->CODIGO_BARRAS, d->COD_PRODUCTO_PROVEEDOR,
             d->COSTO_PROMEDIO, d->ORIGEN_PRODUCTO, d->EXENTO_IVA, d->DESCUENTO_PRODUCTO, d->SUGERENCIA_COMPRA,
             d->codigo[0], d->codigo[1], d->codigo[2], d->codigo[3], d->codigo[4], d->PRODUCTO_COMPUESTO, d->Importar,
             d->cmdDel_Imagen, d->CODIGO_PROVEEDOR, d->cmdNewCol})
        w->setEnabled(edita);
    // The average cost is the postings' own: it is shown, never typed.
    d->COSTO_PROMEDIO->setReadOnly(true);
    for (QLabel* imagen : d->CONLIS) imagen->setVisible(edita);
    if (Modo_Forma == 1) d->ESTADO_PRODUCTO->setCurrentIndex(0);
    d->ESTADO_PRODUCTO->setEnabled(Modo_Forma == 3);
    TIPO_COSTO_Click();
}

QWidget* selPRODUCTO::Campo_Foco_Modificar() const { return d->DESCRIPCION_PRODUCTO; }

void selPRODUCTO::Limpiar()
{
    // While this flag is on, Verifica_cambio answers true at once, so emptying the brand and
    // subcode type boxes cannot bring up the question about deleting subcodes. It is set to false
    // at the end whatever it was before, so a load in progress that called this method would lose
    // its flag.
    d->cargando = true;
    for (QLineEdit* caja : {d->CODIGO_PRODUCTO, d->DESCRIPCION_CORTA_PRODUCTO, d->CODIGO_BARRAS, d->COD_PRODUCTO_PROVEEDOR})
        caja->clear();
    d->DESCRIPCION_PRODUCTO->clear();
    d->ESTADO_PRODUCTO->setCurrentIndex(0);
    for (QLabel* existencia : {d->DISPONIBLE_PRODUCTO, d->RESERVA_PRODUCTO, d->TRANSITO_PRODUCTO, d->TOTAL})
        existencia->setText(QStringLiteral("0.00000"));
    d->TIPO_COSTO->setCurrentIndex(0);
    d->COSTO_PROMEDIO->setText(QStringLiteral("0.0000000000"));
    d->COSTO_ACTIVO->setText(QStringLiteral("0.0000000000"));
    d->ORIGEN_PRODUCTO->setCurrentIndex(0);
    d->EXENTO_IVA->setCurrentIndex(1);
    d->DESCUENTO_PRODUCTO->setText(QStringLiteral("0.00"));
    d->SUGERENCIA_COMPRA->setCurrentIndex(-1);
    d->TPO_TIEMPO_DISPONIBLE->setCurrentIndex(0);
    d->MIN_TIEMPO_DISPONIBLE->clear();
    d->MAX_TIEMPO_DISPONIBLE->clear();
    d->codigo[Tipo_Prod]->clear();
    d->codigo[Tipo_Subcodigo]->clear();
    d->CODIGO_BARRAS_SUBCODIGO->setCurrentIndex(0);
    d->codigo[Familia]->clear();
    d->codigo[Subfamilia]->clear();
    d->codigo[Marca]->clear();
    d->CODIGO_PROVEEDOR->clear();
    d->PRODUCTO_COMPUESTO->setCurrentIndex(0);
    {
        // With the signal blocked Producto_Click does not run, so the focus stays where it is, and
        // pestana_previa has to be set by hand to agree with the tab shown.
        const QSignalBlocker bloqueo(d->Producto);
        d->Producto->setCurrentIndex(General);
        d->pestana_previa = General;
    }
    d->lblNota->hide();
    Limpia_Unidades();
    Limpia_Asociados();
    Limpia_Proveedores();
    Limpia_Imagen();
    d->tag_importar.clear();
    TIPO_COSTO_Click();
    SUGERENCIA_COMPRA_Click();
    CODIGO_TIPO_SUBCODIGO_Change();
    d->cargando = false;
}

void selPRODUCTO::Registros_ItemClick(ItemLista* item)
{
    // An empty list clears the form. A null item in a list that has rows leaves the record on
    // screen untouched.
    if (Registros->Total_Filas() == 0) {
        Limpiar();
        return;
    }
    if (!item) return;
    d->cargando = true;
    // The code must be in its box before LeeDatos is called, as that method takes the key of its
    // queries from there.
    d->CODIGO_PRODUCTO->setText(ListaRegistros::Celda(item, 1));
    d->DESCRIPCION_PRODUCTO->setPlainText(ListaRegistros::Celda(item, 2));
    d->DESCRIPCION_CORTA_PRODUCTO->setText(ListaRegistros::Celda(item, 3));
    d->CODIGO_BARRAS->setText(ListaRegistros::Celda(item, 4));
    d->COD_PRODUCTO_PROVEEDOR->setText(ListaRegistros::Celda(item, 5));
    Selecciona_Combo(d->ESTADO_PRODUCTO, ListaRegistros::Celda(item, 6), true);
    // While adding, the product clicked is the pattern of the new one.
    if (Modo_Forma == 1) d->ESTADO_PRODUCTO->setCurrentIndex(0);
    LeeDatos();
    d->cargando = false;
}

void selPRODUCTO::LeeDatos()
{
    // The earlier value is kept and put back at the end, so a caller that has already set the
    // flag, as Registros_ItemClick does, still finds it on afterwards.
    const bool cargando = d->cargando;
    d->cargando = true;
    Aplica_Mascara_Costo();
    const bool hay = Abre_Consulta_Parametros(
        QStringLiteral("SELECT TIPO_COSTO, COSTO_PROMEDIO, COSTO_ACTIVO, ORIGEN_PRODUCTO, SUGERENCIA_COMPRA, "
                       "TPO_TIEMPO_DISPONIBLE, MIN_TIEMPO_DISPONIBLE, MAX_TIEMPO_DISPONIBLE, CODIGO_TIPO_PROD, "
                       "CODIGO_TIPO_SUBCODIGO, CODIGO_BARRAS_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA, "
                       "COALESCE(EXENTO_IVA, 'N'), COALESCE(DESCUENTO_PRODUCTO, 0), COALESCE(PRODUCTO_COMPUESTO, 'N') "
                       "FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = $1 AND CODIGO_PRODUCTO = $2"),
        {Empresa_Actual(), d->CODIGO_PRODUCTO->text()});
    if (hay) {
        QStringList v;
        // The row is copied out in full because the handlers started below run queries of their
        // own. Result columns count from 1 and the list from 0, so column 9, CODIGO_TIPO_PROD, is
        // v[8]. Nulls become empty texts.
        for (int i = 1; i <= 17; ++i) v << (Resultado_BD().Es_Nulo(i) ? QString() : Resultado_BD().Texto(i).trimmed());
        Selecciona_Codigo(d->TIPO_COSTO, v[0]);
        TIPO_COSTO_Click();
        // When a product serves as the pattern of a new one, its costs are not copied; the boxes
        // keep what they had. The stock query below is skipped in that mode for the same reason:
        // those figures belong to the existing product.
        if (Modo_Forma != 1) {
            // A login without the cost right is never handed a stored cost, masked or not.
            const QString formato = QStringLiteral("#########0.0000000000");
            const QString cero = QStringLiteral("0.0000000000");
            d->COSTO_PROMEDIO->setText(d->costo_oculto ? cero : Formatea_Texto_Numero(v[1], formato));
            d->COSTO_ACTIVO->setText(d->costo_oculto ? cero : Formatea_Texto_Numero(v[2], formato));
        }
        Selecciona_Codigo(d->ORIGEN_PRODUCTO, v[3]);
        Selecciona_Codigo(d->SUGERENCIA_COMPRA, v[4]);
        SUGERENCIA_COMPRA_Click();
        Selecciona_Codigo(d->TPO_TIEMPO_DISPONIBLE, v[5]);
        d->MIN_TIEMPO_DISPONIBLE->setText(v[6]);
        d->MAX_TIEMPO_DISPONIBLE->setText(v[7]);
        d->etiqueta_codigo[Tipo_Prod] = v[8];
        d->etiqueta_codigo[Tipo_Subcodigo] = v[9];
        Selecciona_Codigo(d->CODIGO_BARRAS_SUBCODIGO, v[10]);
        // QLineEdit emits textChanged only when the text really changes. Emptied first, these two
        // boxes signal again in the loop below even if the next product has the same family and
        // subfamily.
        d->codigo[Familia]->clear();
        d->codigo[Subfamilia]->clear();
        d->etiqueta_codigo[Familia] = v[11];
        d->etiqueta_codigo[Subfamilia] = v[12];
        d->etiqueta_codigo[Marca] = v[13];
        Selecciona_Codigo(d->EXENTO_IVA, v[14]);
        d->DESCUENTO_PRODUCTO->setText(Formatea_Texto_Numero(v[15], QStringLiteral("#0.00")));
        Selecciona_Codigo(d->PRODUCTO_COMPUESTO, v[16]);
        // The boxes' handlers read tables of their own: only once the row is read.
        for (size_t i = 0; i < 5; ++i) d->codigo[i]->setText(d->etiqueta_codigo[i]);
    }
    QStringList existencias;
    if (Modo_Forma != 1
        && Abre_Consulta_Parametros(QStringLiteral("SELECT DISPONIBLE_PRODUCTO, RESERVA_PRODUCTO, TRANSITO_PRODUCTO, "
                                                   "DISPONIBLE_PRODUCTO + RESERVA_PRODUCTO + TRANSITO_PRODUCTO "
                                                   "FROM IN_PRODUCTO_EXISTENCIA WHERE CODIGO_EMPRESA = $1 AND CODIGO_PRODUCTO = $2"),
                                    {Empresa_Actual(), d->CODIGO_PRODUCTO->text()})) {
        for (int i = 1; i <= 4; ++i) existencias << (Resultado_BD().Es_Nulo(i) ? QStringLiteral("0") : Resultado_BD().Texto(i));
    }
    Define_SCod();
    LeeUM();
    LeeASOCIADOS();
    LeeIMAGEN();
    // Has to follow the loop that fills the code boxes, because the number of decimals is looked
    // up by the product type in its box. The stock format below then uses the result.
    Cambia_decimales();
    // With two decimals the format becomes "#,###,###,##0.00"; with none it stays without a point.
    // Commas are removed from each value before it is formatted, so a text already grouped, such
    // as 1,234.50, goes in as 1234.50.
    QString formato = QStringLiteral("#,###,###,##0");
    if (d->Decimales_Cantidad > 0) formato += QLatin1Char('.') + QString(d->Decimales_Cantidad, QLatin1Char('0'));
    const std::array<QLabel*, 4> etiquetas{d->DISPONIBLE_PRODUCTO, d->RESERVA_PRODUCTO, d->TRANSITO_PRODUCTO, d->TOTAL};
    for (size_t i = 0; i < etiquetas.size(); ++i) {
        QString valor = i < static_cast<size_t>(existencias.size()) ? existencias.at(static_cast<int>(i)) : etiquetas[i]->text();
        etiquetas[i]->setText(Formatea_Texto_Numero(valor.remove(QLatin1Char(',')), formato));
    }
    LeeProdProv();
    d->cargando = cargando;
}

bool selPRODUCTO::Valida_Campos()
{
    // A cell edit still open is ended in every mode, before the checks and the writes that go over
    // the grids.
    for (Grid* grid : {d->SCOD, d->UM, d->ASOCIADO, d->PRODPROV}) grid->Termina_Edicion();
    if (Modo_Forma == 2) return true;
    struct Requerido {
        QWidget* control;
        int pestana;
    };
    // The controls are checked in the order of this list and the first one that fails stops the
    // save. Each carries its tab, as the control at fault may be on a tab that is not open. The
    // active cost and the availability fields join the list only while enabled, so a field the
    // user cannot fill does not block the save.
    std::vector<Requerido> lista = {{d->CODIGO_PRODUCTO, General}, {d->DESCRIPCION_PRODUCTO, General},
                                    {d->ESTADO_PRODUCTO, General}, {d->TIPO_COSTO, General}};
    if (d->COSTO_ACTIVO->isEnabled()) lista.push_back({d->COSTO_ACTIVO, General});
    lista.push_back({d->ORIGEN_PRODUCTO, General});
    lista.push_back({d->SUGERENCIA_COMPRA, General});
    if (d->TPO_TIEMPO_DISPONIBLE->isEnabled()) {
        lista.push_back({d->TPO_TIEMPO_DISPONIBLE, General});
        lista.push_back({d->MIN_TIEMPO_DISPONIBLE, General});
        lista.push_back({d->MAX_TIEMPO_DISPONIBLE, General});
    }
    lista.push_back({d->EXENTO_IVA, General});
    lista.push_back({d->DESCUENTO_PRODUCTO, General});
    for (size_t i = 0; i < 5; ++i) {
        lista.push_back({d->codigo[i], Clasificacion});
        if (i == Tipo_Subcodigo) lista.push_back({d->CODIGO_BARRAS_SUBCODIGO, Clasificacion});
    }
    lista.push_back({d->PRODUCTO_COMPUESTO, Asociados});
    for (const Requerido& r : lista) {
        QString mensaje;
        // Valida_Requerido returns true when the field fails, the opposite of this method's own
        // result.
        if (Valida_Requerido(r.control, d->Producto, r.pestana, false, mensaje, false)) {
            QApplication::beep();
            return false;
        }
    }
    return true;
}

bool selPRODUCTO::Valida_Adicional()
{
    // Every row of every grid is checked before anything is written.
    if (Modo_Forma == 2) return true;
    // The checks stop at the first grid that fails, so the ones after it are not run in that
    // attempt.
    return Valida_Grid_Subcodigos() && Valida_Grid_Unidades() && Valida_Grid_Asociados() && Valida_Grid_Proveedores();
}

QString selPRODUCTO::Parametros_ABC()
{
    auto texto = [](QLineEdit* caja) { return Convierte_Texto_SQL(caja->text()); };
    // A combo with nothing selected gives an empty text, without asking Extrae_Codigo for the code
    // of an entry that is not there.
    auto codigo = [](QComboBox* combo) { return Convierte_Texto_SQL(combo->currentIndex() < 0 ? QString() : Extrae_Codigo(combo)); };
    QStringList p;
    // The parameters are passed by name, so their order is free and one can be left out, as is
    // done with the active cost. Mode 2 needs only the company and the product code.
    p << QStringLiteral("p_codigo_empresa => ") + Literal_Empresa()
      << QStringLiteral("p_codigo_producto => ") + d->Literal_Producto();
    if (Modo_Forma == 2) return p.join(QStringLiteral(", "));
    p << QStringLiteral("p_descripcion_producto => ") + Convierte_Texto_SQL(d->DESCRIPCION_PRODUCTO->toPlainText())
      << QStringLiteral("p_descripcion_corta_producto => ") + texto(d->DESCRIPCION_CORTA_PRODUCTO)
      << QStringLiteral("p_codigo_barras => ") + texto(d->CODIGO_BARRAS)
      << QStringLiteral("p_codigo_barras_subcodigo => ") + codigo(d->CODIGO_BARRAS_SUBCODIGO)
      << QStringLiteral("p_cod_producto_proveedor => ") + texto(d->COD_PRODUCTO_PROVEEDOR)
      << QStringLiteral("p_estado_producto => ") + codigo(d->ESTADO_PRODUCTO)
      << QStringLiteral("p_codigo_tipo_subcodigo => ") + texto(d->codigo[Tipo_Subcodigo])
      << QStringLiteral("p_tipo_costo => ") + codigo(d->TIPO_COSTO);
    // A cost the login cannot see is not sent: the stored one stays.
    if (!Costo_Enmascarado(d->COSTO_ACTIVO))
        p << QStringLiteral("p_costo_activo => ") + Convierte_Numero_SQL(d->COSTO_ACTIVO->text());
    // The availability unit is sent as a bare Null when none is selected, unlike the other combos,
    // which go through the conversion of an empty text. The average cost is not sent at all, since
    // the form only shows it.
    p << QStringLiteral("p_origen_producto => ") + codigo(d->ORIGEN_PRODUCTO)
      << QStringLiteral("p_sugerencia_compra => ") + codigo(d->SUGERENCIA_COMPRA)
      << QStringLiteral("p_tpo_tiempo_disponible => ")
             + (d->TPO_TIEMPO_DISPONIBLE->currentIndex() < 0 ? QStringLiteral("Null") : codigo(d->TPO_TIEMPO_DISPONIBLE))
      << QStringLiteral("p_min_tiempo_disponible => ") + Convierte_Numero_SQL(d->MIN_TIEMPO_DISPONIBLE->text())
      << QStringLiteral("p_max_tiempo_disponible => ") + Convierte_Numero_SQL(d->MAX_TIEMPO_DISPONIBLE->text())
      << QStringLiteral("p_exento_iva => ") + codigo(d->EXENTO_IVA)
      << QStringLiteral("p_descuento_producto => ") + Convierte_Numero_SQL(d->DESCUENTO_PRODUCTO->text())
      << QStringLiteral("p_codigo_tipo_prod => ") + texto(d->codigo[Tipo_Prod])
      << QStringLiteral("p_codigo_familia => ") + texto(d->codigo[Familia])
      << QStringLiteral("p_codigo_subfamilia => ") + texto(d->codigo[Subfamilia])
      << QStringLiteral("p_codigo_marca => ") + texto(d->codigo[Marca])
      << QStringLiteral("p_producto_compuesto => ") + codigo(d->PRODUCTO_COMPUESTO);
    return p.join(QStringLiteral(", "));
}

bool selPRODUCTO::Graba()
{
    const QString parametros = Parametros_ABC();
    // Keeps Producto_Click from moving the focus or redefining the subcode grid if it is called
    // before the save ends.
    d->grabando = true;
    Transaccion transaccion;
    // The order matters: the dependent rows are deleted first, then the product itself is written,
    // and its dependent rows are written again from the grids once it exists. The chain stops at
    // the first step that returns false, and Confirma is then never reached. In mode 2
    // Graba_SubCodigo has nothing to write and returns true, so the deletions are still confirmed.
    const bool ok = transaccion.Abierta() && Elimina_SubCodigo(false) && Elimina_UM() && Elimina_ASOCIA() && Elimina_ProdProv()
                    && Ejecuta_ABC(Modo_Forma, Tabla_Forma, parametros) && Graba_SubCodigo() && transaccion.Confirma();
    d->grabando = false;
    return ok;
}

bool selPRODUCTO::Graba_SubCodigo()
{
    if (Modo_Forma == 2) return true;
    // Writes more than the subcodes: units, associated products, suppliers and the image follow.
    // Subcodes are saved only if their tab is enabled, by LibGraba when tag_producto is "L" and by
    // ValGraba otherwise. A failure here returns false, which keeps Graba from confirming.
    if (d->Producto->isTabEnabled(Subcodigos)) {
        const bool ok = d->tag_producto == QLatin1String("L") ? LibGraba(-1, -1, 1) : ValGraba(-1, -1, 1);
        if (!ok) return false;
    }
    return Graba_UM() && Graba_ASOC() && Graba_PP() && Graba_IMAGEN();
}

void selPRODUCTO::Despues_Grabar()
{
    // After adding, the focus goes back to the code box and no grid is read again.
    if (Modo_Forma == 1) {
        d->CODIGO_PRODUCTO->setFocus();
        return;
    }
    // The open tab's grid as it is stored now.
    switch (d->Producto->currentIndex()) {
    case Unidades: LeeUM(); break;
    case Subcodigos:
        if (d->tag_producto == QLatin1String("L")) LeeSCOD_Libre();
        break;
    case Asociados: LeeASOCIADOS(); break;
    case Existencia: LeeProdProv(); break;
    default: break;
    }
}

bool selPRODUCTO::Verifica_cambio(const QString& tipo)
{
    // True means that the change of brand or subcode type may go on. That is the answer without
    // asking outside mode 3, during a load, or when the product has no subcodes. Otherwise the
    // user must accept losing them, and a failed deletion also returns false.
    if (Modo_Forma != 3 || d->cargando) return true;
    if (!Existen_Registros(QStringLiteral("Select 1 From IN_PRODUCTO_SUBCODIGO") + d->Condicion())) return true;
    const QString pregunta =
        tipo == QLatin1String("T")
            ? QStringLiteral("El producto tiene subcódigos que utilizan como base el tipo de subcódigo actual. DESEA ELIMINAR LOS "
                             "SUBCODIGOS Y DEFINIR UN NUEVO TIPO DE SUBCODIGO?")
            : QStringLiteral("El producto tiene subcódigos que utilizan como base la marca actual. DESEA ELIMINAR LOS SUBCODIGOS Y "
                             "DEFINIR UNA NUEVA MARCA?");
    if (Muestra_Confirmacion(pregunta, false) != Boton_Si) return false;
    return Elimina_SubCodigo(true);
}

// ---------------------------------------------------------------------------------------------
// Tabs and keys

void selPRODUCTO::Producto_Click(int previa)
{
    const int pestana = d->Producto->currentIndex();
    if (pestana == Subcodigos && (d->codigo[Marca]->text().trimmed().isEmpty() || d->codigo[Tipo_Subcodigo]->text().trimmed().isEmpty())) {
        // Subcodes are made of the brand's colours and the subcode type's levels.
        const QSignalBlocker bloqueo(d->Producto);
        // The signal is blocked so that going back does not call this method again. The handler
        // has already stored the refused tab in pestana_previa, so it is corrected here. Going
        // from General to Subcodigos without a brand ends on General, with General stored as the
        // previous tab.
        d->Producto->setCurrentIndex(previa);
        d->pestana_previa = previa;
        return;
    }
    d->lblNota->hide();
    // Only the grid of the open tab is enabled. The event filter relies on this when the list
    // loses the focus: it goes to the first cell of ASOCIADO only if that grid is enabled.
    d->SCOD->setEnabled(pestana == Subcodigos && d->Producto->isTabEnabled(Subcodigos));
    d->UM->setEnabled(pestana == Unidades);
    d->ASOCIADO->setEnabled(pestana == Asociados);
    d->PRODPROV->setEnabled(pestana == Existencia);
    const bool edita = Modo_Forma == 1 || Modo_Forma == 3;
    d->CODIGO_PROVEEDOR->setEnabled(pestana == Existencia && edita);
    d->cmdNewCol->setEnabled(pestana == Existencia && edita);
    // Past this point the focus moves and grids may be redefined. In mode 4 the user browses the
    // tabs without that, and during a save it would disturb the work in progress.
    if (Modo_Forma == 4 || d->grabando) return;
    switch (pestana) {
    case General:
        if (d->CODIGO_PRODUCTO->isEnabled()) d->CODIGO_PRODUCTO->setFocus();
        else d->DESCRIPCION_PRODUCTO->setFocus();
        break;
    case Clasificacion: d->codigo[Tipo_Prod]->setFocus(); break;
    case Subcodigos:
        Define_SCod();
        d->SCOD->setFocus();
        d->lblNota->setVisible(d->tag_producto == QLatin1String("L"));
        break;
    case Unidades:
        Cambia_decimales();
        d->UM->setFocus();
        d->lblNota->show();
        break;
    case Asociados:
        d->ASOCIADO->setFocus();
        Activa_Celda(d->ASOCIADO, 1, 1);
        d->lblNota->show();
        break;
    case Existencia:
        if (d->CODIGO_PROVEEDOR->isEnabled()) d->CODIGO_PROVEEDOR->setFocus();
        else d->PRODPROV->setFocus();
        break;
    case Imagen:
        if (d->Importar->isEnabled()) d->Importar->setFocus();
        else d->AJUSTAR->setFocus();
        break;
    default: break;
    }
}

void selPRODUCTO::Form_KeyDown(int& tecla, int shift)
{
    // The base class may change the key or set it to 0 once it has used it. The image viewer gets
    // the key as it was pressed, and only if the base left it unused.
    const int original = tecla;
    FormaCatalogo::Form_KeyDown(tecla, shift);
    if (tecla != 0 && d->Producto->currentIndex() == Imagen) d->visor->Tecla(original);
}

bool selPRODUCTO::eventFilter(QObject* objeto, QEvent* evento)
{
    const auto tipo = evento->type();
    if (objeto == d->Producto->tabBar() && tipo == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const int codigo = Codigo_Tecla_Evento(tecla);
        // Up and down without Shift, Ctrl or Alt change the tab, and true keeps the tab bar from
        // handling the key too. Its other keys return false and go on to the tab bar as usual.
        if ((codigo == Tecla_Abajo || codigo == Tecla_Arriba) && Estado_Shift_Evento(tecla) == 0) {
            Cambia_Pestana(d->Producto, codigo, 0);
            return true;
        }
        return false;
    }
    if (objeto == Registros && tipo == QEvent::FocusOut) {
        if (d->ASOCIADO->isEnabled()) Activa_Celda(d->ASOCIADO, 1, 1);
        return false;
    }
    // The first filter that returns true ends the chain, so the order gives the general controls
    // precedence over the image, and both over the base class.
    if (Filtro_General(objeto, evento)) return true;
    if (Filtro_Imagen(objeto, evento)) return true;
    return FormaCatalogo::eventFilter(objeto, evento);
}

void selPRODUCTO::Form_Resize()
{
    Coloca_Barra(Opciones, this);
    Ajusta_Proporcion(this, QStringLiteral("H"));
}

void selPRODUCTO::Form_Unload()
{
    FormaCatalogo::Form_Unload();
    // Each grid is saved under the form's object name with its own suffix, so the widths of one do
    // not overwrite those of the other.
    Guarda_Anchos_Grid(d->UM, objectName() + QStringLiteral("_UM"), true);
    Guarda_Anchos_Grid(d->ASOCIADO, objectName() + QStringLiteral("_ASO"), true);
}
