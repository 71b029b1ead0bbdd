/*
 * Maintains the clients of a company: the GN_CLIENTE record spread over several tabs, and grids
 * with the rows that depend on it. Choosing a row of the list loads the record and its grids;
 * Limpiar prepares a new one from the company's defaults; Graba replaces the dependent rows and
 * the record in one transaction. Modo_Forma decides what can be edited, with 1 for adding and 3
 * for modifying. Two flags quiet the event handlers meanwhile: cargando while values are set by
 * code, grabando while saving.
 */
#include "general/selCLIENTE_Privado.h"

using namespace Forma_Cliente;

selCLIENTE::selCLIENTE(QWidget* parent)
    : FormaCatalogo(QStringLiteral("selCLIENTE"), QStringLiteral("Clientes"), parent), d(std::make_unique<Privado>())
{
    resize(Pixeles(10545), Pixeles(8550));
    Mantenimiento->setGeometry(Pixeles(5310), Pixeles(900), Pixeles(5175), Pixeles(7575));
    Agrega_Opcion(QStringLiteral("Correo"), QStringLiteral("(&b) Correo"), QStringLiteral("B"));
    Agrega_Opcion(QStringLiteral("Pagina"), QStringLiteral("Pág&ina"), QStringLiteral("I"));

    // The tab widget comes before the Crea_ calls, and those before the connections below, which
    // use the grids.
    d->TABS = new QTabWidget(Mantenimiento);
    d->TABS->setObjectName(QStringLiteral("TABS"));
    // Lets eventFilter see the arrow keys pressed on the tabs.
    d->TABS->tabBar()->installEventFilter(this);
    Agrega_Detalle(d->TABS, true);

    Crea_General();
    Crea_Categoria();
    Crea_Factura();
    Crea_Observaciones();
    Crea_Persona();
    Crea_Empresa();
    Crea_Descuentos();

    d->lblNota = Agrega_Nota(QStringLiteral("** Ver manejo en código de forma **"));
    // Visualiza takes the note's text from this property whenever a tab other than the remarks is
    // shown.
    d->lblNota->setProperty("Tag", Nota);
    // Connected only now: TABS_Click leads to Visualiza, which touches the grids of all tabs, and
    // these have to exist by then.
    connect(d->TABS, &QTabWidget::currentChanged, this, [this] { TABS_Click(); });

    // The number is the column whose editing reopens a stored line. 0, for the contacts, means
    // none; -1, for the devices, means that it depends on the device type shown, which
    // Grid_EditMode resolves.
    Conecta_Grid(d->NIT_CLIENTE, 1, &selCLIENTE::Del_NITS);
    Conecta_Grid(d->DIAS, 1, &selCLIENTE::Del_DIAS);
    Conecta_Grid(d->VENDEDORES, 1, &selCLIENTE::Del_VENDEDORES);
    Conecta_Grid(d->FECHAS, 1, &selCLIENTE::Del_FECHAS);
    Conecta_Grid(d->CONTACTOS, 0, &selCLIENTE::Del_CONTACTO);
    Conecta_Grid(d->DISPOSITIVOS, -1, &selCLIENTE::Del_DISPOSITIVOS);
    // The N.I.T. is typed in capitals.
    connect(d->NIT_CLIENTE, &Grid::Tecla_Presionada, this, [this](int& tecla) {
        if (d->NIT_CLIENTE->ActiveCol() == 1) Tecla_Mayuscula(tecla);
    });
    connect(d->CONTACTOS, &Grid::Click_Derecho, this, [this] {
        if (!(QApplication::keyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) CONTACTOS_Correo();
    });

    // The list's items carry check boxes: the mail to marked clients reads them.
    Registros->Marcable(true);
}

selCLIENTE::~selCLIENTE() = default;

// ---------------------------------------------------------------------------------------------
// Set-up

void selCLIENTE::Datos_seleccion()
{
    Tabla_Forma = QStringLiteral("GN_CLIENTE");
    Limpia_Columnas();
    const QString c = QStringLiteral("C"), n = QStringLiteral("N");
    Define_Columna(QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Código"), 1000, 0, n, 10, 0);
    Define_Columna(QStringLiteral("NOMBRE_CLIENTE"), QStringLiteral("Nombre"), 5000, 0, c, 80, 0);
    Define_Columna(QStringLiteral("NOMBRE_CORTO_CLIENTE"), QStringLiteral("Nombre corto"), 2000, 0, c, 20, 0);
    Define_Columna(QStringLiteral("TELEFONO_CLIENTE"), QStringLiteral("Teléfono"), 2100, 0, c, 30, 0);
    Define_Columna(QStringLiteral("FAX_CLIENTE"), QStringLiteral("Fax"), 1905, 0, c, 30, 0);
    Define_Columna(QStringLiteral("DIRECCION_CLIENTE"), QStringLiteral("Dirección"), 6000, 0, c, 80, 0);
    Define_Columna(QStringLiteral("EMAIL_CLIENTE"), QStringLiteral("Correo electrónico"), 3000, 0, c, 80, 0);
    Define_Columna(QStringLiteral("WEBSITE_CLIENTE"), QStringLiteral("Página internet"), 3000, 0, c, 80, 0);
    Define_Columna(QStringLiteral("FECHA_INICIO_RELACION"), QStringLiteral("Inicio relación"), 1200, 0, c, 10, 0);
    Define_Columna(QStringLiteral("LIMITE_CREDITO_CLIENTE"), QStringLiteral("Límite crédito"), 1425, 1, n, 15, 2);
    Define_Columna(QStringLiteral("SALDO_CLIENTE"), QStringLiteral("Saldo"), 1425, 1, n, 15, 2);
    Define_Columna(QStringLiteral("Case EXENTO_IVA When 'S' Then 'S: Si' Else 'N: No' End"), QStringLiteral("Exento"), 705, 0, c, 5, 0);
    Define_Columna(QStringLiteral("Case IVA_EN_PRECIO When 'S' Then 'S: Si' Else 'N: No' End"), QStringLiteral("Iva en precio"), 1245,
                   0, c, 15, 0);
    Define_Columna(QStringLiteral("Case UBICACION_CLIENTE When 'L' Then 'L: Local' Else 'E: Exportación' End"),
                   QStringLiteral("Ubicación"), 1230, 0, c, 15, 0);
    // There is no Else here, unlike the other Case columns: a type outside I, E and G comes back
    // as null instead of under a wrong name.
    Define_Columna(QStringLiteral("Case TIPO_CLIENTE When 'I' Then 'I: Persona Individual' When 'E' then 'E: Empresa privada' "
                                  "When 'G' then 'G: Entidad gubernamental' End"),
                   QStringLiteral("Tipo"), 1635, 0, c, 25, 0);
    Define_Columna(QStringLiteral("DESCUENTO_CLIENTE"), QStringLiteral("Descuento"), 959, 1, n, 10, 2);
    Define_Columna(QStringLiteral("CODIGO_CLASE"), QStringLiteral("Clase"), 615, 0, c, 5, 0);
    Define_Columna(QStringLiteral("CODIGO_MONEDA"), QStringLiteral("Moneda"), 764, 0, c, 5, 0);
    Define_Columna(QStringLiteral("CODIGO_NIVEL_PRECIO"), QStringLiteral("N. Precio"), 840, 0, c, 5, 0);
    Define_Columna(QStringLiteral("CODIGO_CONDICION"), QStringLiteral("Condicion pago"), 1319, 0, c, 5, 0);
    Define_Columna(QStringLiteral("Case PAGA_EN_CHEQUES When 'S' Then 'S: Si' Else 'N: No' End"), QStringLiteral("Maneja cheques"),
                   1400, 0, c, 20, 0);
    Define_Columna(QStringLiteral("Case ESTADO_CLIENTE When 'A' Then 'A: Activo' Else 'I: Inactivo' End"), QStringLiteral("Estado"),
                   1094, 0, c, 12, 0);
    Orden_Lista = QStringLiteral("1");
}

void selCLIENTE::Define_Sel()
{
    FormaCatalogo::Define_Sel();
    const QString mascara = QStringLiteral("(") + Formato_Fecha.toUpper() + QStringLiteral(")");
    for (QLabel* m : d->MASK) m->setText(mascara);
    {
        // Blocked so that filling the combo does not set off its handler before the grids are
        // defined below.
        const QSignalBlocker bloqueo(d->TIPO_DISPOSITIVO);
        d->TIPO_DISPOSITIVO->clear();
        d->TIPO_DISPOSITIVO->addItems(
            {QStringLiteral("B: Tarjeta de cliente especial"), QStringLiteral("H: Huella dactilar de cliente especial")});
        d->TIPO_DISPOSITIVO->setCurrentIndex(0);
    }
    // Reads the device type from the combo just filled to choose the columns of the devices grid,
    // so it cannot run earlier.
    Define_Grid();
    Alinea_Ctrls();
    Lee_Cliente_Omision();
}

// Keeps the company's starting values by column name, for Limpiar to read. The map is emptied
// first, so when the company has no row in GN_CLIENTE_OMISION, or the query fails, nothing of the
// previous company remains.
void selCLIENTE::Lee_Cliente_Omision()
{
    d->omision.clear();
    // Positions count: the loop below formats items 0 and 5, the credit limit and the discount, by
    // their index. New columns belong at the end.
    static const char* const columnas[] = {"LIMITE_CREDITO_CLIENTE", "EXENTO_IVA", "IVA_EN_PRECIO", "UBICACION_CLIENTE",
                                           "TIPO_CLIENTE", "DESCUENTO_CLIENTE", "CODIGO_CLASE", "CODIGO_MONEDA",
                                           "CODIGO_NIVEL_PRECIO", "CODIGO_CONDICION", "PAGA_EN_CHEQUES", "GENERO_PERSONA",
                                           "ESTADO_CIVIL"};
    QStringList lista;
    for (const char* c : columnas) lista << QLatin1String(c);
    Agrega_SQL(QStringLiteral("Select ") + lista.join(QStringLiteral(", ")));
    Agrega_SQL(QStringLiteral("  From GN_CLIENTE_OMISION"));
    if (!Abre_Consulta(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa())) return;
    for (int i = 0; i < lista.size(); ++i) {
        // The list counts from 0 and the result's columns from 1. Null becomes an empty text,
        // which the two formats below leave alone; a limit of 1500 reads 1,500.00 and a discount
        // of 5 reads 5.000.
        QString valor = Resultado_BD().Es_Nulo(i + 1) ? QString() : Resultado_BD().Texto(i + 1).trimmed();
        if (i == 0 && !valor.isEmpty()) valor = Formatea_Texto_Numero(valor, QStringLiteral("###,###,###,###,##0.00"));
        if (i == 5 && !valor.isEmpty()) valor = Formatea_Texto_Numero(valor, QStringLiteral("##0.000"));
        d->omision[lista.at(i)] = valor;
    }
}

// Sets up the grids and their combo lists. Column definitions gather in shared state:
// Total_Columnas_Grid is set to 0, the columns are added, and Configura_Grid applies them to one
// grid. A missed reset would carry the previous grid's columns into the next. It runs again on a
// change of company, because the sellers offered belong to one company.
void selCLIENTE::Define_Grid()
{
    const bool sin_borde = false, normal = false, reemplaza = true, sin_tab = false, con_tab = true, al_frente = true,
               flechas_salen = true;
    const QString T = QStringLiteral("T"), C = QStringLiteral("C"), H = QStringLiteral("H"), F = QStringLiteral("F"),
                  cero = QStringLiteral("0");
    // Fixes the arguments that are equal for the columns defined here, leaving title, width, type
    // and length to each call.
    auto columna = [](const QString& titulo, const QString& ancho, const QString& tipo, const QString& largo) {
        Define_Columna_Grid(titulo, ancho, false, tipo, false, largo, QStringLiteral("0"), false, false, {}, {}, false, false, 0, false);
    };
    Q_UNUSED(cero);

    Total_Columnas_Grid = 0;
    columna(QStringLiteral("N.I.T."), QStringLiteral("7.75"), T, QStringLiteral("25"));
    columna(QStringLiteral("Nombre Factura"), QStringLiteral("29.125"), T, QStringLiteral("80"));
    columna(QStringLiteral("Dirección Factura"), QStringLiteral("37"), T, QStringLiteral("80"));
    // The name with its suffix is the one under which Form_Unload saves the column widths; both
    // places must change together.
    Configura_Grid(d->NIT_CLIENTE, objectName() + QStringLiteral("-NIT"), sin_borde, normal, reemplaza, sin_tab, false, al_frente,
                   flechas_salen, 0);

    Total_Columnas_Grid = 0;
    columna(QStringLiteral("Día de pago"), QStringLiteral("10.75"), C, QStringLiteral("15"));
    columna(QStringLiteral("Hora inicial"), QStringLiteral("13"), H, QStringLiteral("5"));
    columna(QStringLiteral("Hora final"), QStringLiteral("13"), H, QStringLiteral("5"));
    Configura_Grid(d->DIAS, objectName() + QStringLiteral("-DIAS"), sin_borde, normal, reemplaza, sin_tab, false, al_frente,
                   flechas_salen, 0);
    Limpia_Lista_Combo();
    const char* dias[] = {"Domingo", "Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Sabado"};
    // The stored code is the position in the array, from 0 for Domingo to 6 for Sabado, so the
    // names cannot be reordered without changing the meaning of stored rows.
    for (int i = 0; i < 7; ++i) Agrega_Item_Combo(QString::number(i), QString::fromUtf8(dias[i]));
    Asigna_Lista_Combo(d->DIAS, 1, true, 0, false);

    Total_Columnas_Grid = 0;
    columna(QStringLiteral("Vendedor"), QStringLiteral("37"), C, QStringLiteral("86"));
    Configura_Grid(d->VENDEDORES, objectName() + QStringLiteral("-VEND"), sin_borde, normal, reemplaza, sin_tab, false, al_frente,
                   flechas_salen, 0);
    Limpia_Lista_Combo();
    bool hay_vendedores = false;
    Agrega_SQL(QStringLiteral("Select CODIGO_VENDEDOR"));
    Agrega_SQL(QStringLiteral("     , NOMBRE_VENDEDOR"));
    Agrega_SQL(QStringLiteral("  From GN_VENDEDOR"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA  = ") + Literal_Empresa());
    // Only active sellers are offered.
    Agrega_SQL(QStringLiteral("   And ESTADO_VENDEDOR = 'A'"));
    if (Abre_Consulta(QStringLiteral(" Order by CODIGO_VENDEDOR"))) {
        for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext()) {
            Agrega_Item_Combo(Resultado_BD().Texto(1).trimmed(), Resultado_BD().Texto(2));
            hay_vendedores = true;
        }
    }
    if (hay_vendedores) Asigna_Lista_Combo(d->VENDEDORES, 1, true, 0, false);

    Total_Columnas_Grid = 0;
    columna(QStringLiteral("Fecha"), QStringLiteral("8.6"), F, QStringLiteral("10"));
    columna(QStringLiteral("Evento"), QStringLiteral("17"), C, QStringLiteral("20"));
    columna(QStringLiteral("Motivo"), QStringLiteral("37"), T, QStringLiteral("100"));
    Configura_Grid(d->FECHAS, objectName() + QStringLiteral("-FECHAS"), sin_borde, normal, reemplaza, sin_tab, false, al_frente,
                   flechas_salen, 0);
    Limpia_Lista_Combo();
    Agrega_Item_Combo(QStringLiteral("H"), QStringLiteral("Cumpleaños hijo"));
    Agrega_Item_Combo(QStringLiteral("E"), QStringLiteral("Cumpleaños esposo"));
    Agrega_Item_Combo(QStringLiteral("F"), QStringLiteral("Cumpleaños familiar"));
    Agrega_Item_Combo(QStringLiteral("O"), QStringLiteral("Otro"));
    Asigna_Lista_Combo(d->FECHAS, 2, true, 0, false);

    Total_Columnas_Grid = 0;
    columna(QStringLiteral("Nombre"), QStringLiteral("21"), T, QStringLiteral("80"));
    columna(QStringLiteral("Teléfono"), QStringLiteral("13"), T, QStringLiteral("30"));
    columna(QStringLiteral("Fax"), QStringLiteral("13"), T, QStringLiteral("30"));
    columna(QStringLiteral("Dirección electrónica"), QStringLiteral("20"), T, QStringLiteral("80"));
    columna(QStringLiteral("Puesto"), QStringLiteral("20"), T, QStringLiteral("80"));
    Configura_Grid(d->CONTACTOS, objectName() + QStringLiteral("-CONTACT"), sin_borde, normal, reemplaza, con_tab, true, al_frente,
                   flechas_salen, 0);
    d->CONTACTOS->Asigna_Ancho_Columna(0, 2);

    // Kept apart from the other grids because its columns change with the device type, not only
    // with the company.
    Define_Dispositivos(Extrae_Codigo(d->TIPO_DISPOSITIVO));
}

void selCLIENTE::Alinea_Ctrls()
{
    // Index 0 to 3 stands for the same field in lbl, CONLIS, codigo and des: class, currency,
    // price level and payment condition. The image is placed by its label and raised so that no
    // neighbour covers it; eventFilter repeats this when a label moves or changes size.
    for (size_t i = 0; i < 4; ++i) {
        Coloca_CONLIS(d->lbl[i], d->CONLIS[i]);
        d->CONLIS[i]->raise();
    }
}

void selCLIENTE::Refresh_data()
{
    // Another company: its defaults and its sellers.
    Lee_Cliente_Omision();
    Define_Grid();
    // Runs last, once the defaults and the sellers are those of the new company.
    FormaCatalogo::Refresh_data();
}

// ---------------------------------------------------------------------------------------------
// Modes and the record

void selCLIENTE::Habilitar()
{
    FormaCatalogo::Habilitar();
    if (Modo_Forma == 1 || Modo_Forma == 3) {
        {
            // Blocked because TABS_Click would also move the focus; Visualiza is called directly
            // instead and the focus is set below.
            const QSignalBlocker bloqueo(d->TABS);
            d->TABS->setCurrentIndex(General);
        }
        Visualiza();
        // The code is normally suggested by Limpiar, so typing starts at the short name; the
        // cursor goes to the code only when it was left empty for the user to fill in.
        if (Modo_Forma == 1 && d->CODIGO_CLIENTE->text().isEmpty()) d->CODIGO_CLIENTE->setFocus();
        else d->NOMBRE_CORTO_CLIENTE->setFocus();
    } else {
        Visualiza();
    }
}

void selCLIENTE::Habilita_Detalle()
{
    // The tabs can be browsed in every mode; editing is decided control by control.
    Mantenimiento->setEnabled(true);
    Habilita_Campos();
    Botones->setEnabled(Modo_Forma != 4);
}

void selCLIENTE::Habilita_Campos()
{
    const bool edita = Modo_Forma == 1 || Modo_Forma == 3;
    // The code identifies the record, so it can be typed only while adding.
    d->CODIGO_CLIENTE->setEnabled(Modo_Forma == 1);
    for (QWidget* w : std::initializer_list<QWidget*>{
             d->NOMBRE_CLIENTE, d->NOMBRE_CORTO_CLIENTE, d->TELEFONO_CLIENTE, d->FAX_CLIENTE, d->DIRECCION_CLIENTE,
             d->EMAIL_CLIENTE, d->WEBSITE_CLIENTE, d->LIMITE_CREDITO_CLIENTE, d->DESCUENTO_CLIENTE, d->codigo[0],
             d->codigo[1], d->codigo[2], d->codigo[3], d->NOMBRE_ESPOSO, d->EXENTO_IVA, d->IVA_EN_PRECIO, d->UBICACION_CLIENTE,
             d->TIPO_CLIENTE, d->PAGA_EN_CHEQUES, d->GENERO_PERSONA, d->ESTADO_CIVIL, d->FECHA_INICIO_RELACION,
             d->FECHA_NACIMIENTO, d->FECHA_ANIVERSARIO})
        w->setEnabled(edita);
    // The balance is shown but is not typed in any mode; Parametros_ABC does not send it either.
    d->SALDO_CLIENTE->setEnabled(false);
    for (QLabel* imagen : d->CONLIS) imagen->setVisible(edita);
    // A new client starts as active, item 0, and the state can be changed only when modifying.
    if (Modo_Forma == 1) d->ESTADO_CLIENTE->setCurrentIndex(0);
    d->ESTADO_CLIENTE->setEnabled(Modo_Forma == 3);
    const bool bloquea = !edita;
    for (Grid* grid : {d->NIT_CLIENTE, d->DIAS, d->VENDEDORES, d->FECHAS, d->CONTACTOS}) Bloquea_Grid(grid, bloquea, QString(), QString());
    Bloquea_Grid(d->DISPOSITIVOS, bloquea, QString(), QString());
    // Read-only instead of disabled, so that a long remark can still be scrolled and copied.
    d->OBSERVACION_CLIENTE->setReadOnly(bloquea);
}

QWidget* selCLIENTE::Campo_Foco_Modificar() const { return d->NOMBRE_CORTO_CLIENTE; }

// Prepares an empty record: suggests the next code, sets the company's defaults and empties the
// grids. The flag cargando stays on until the end, so that Grid_EditMode ignores what happens in
// the grids meanwhile.
void selCLIENTE::Limpiar()
{
    d->cargando = true;
    // The form's own Tag set to "*" means that the highest code is already in use. From then on no
    // code is suggested, the message is not repeated, and the user types the code.
    if (property("Tag").toString() != QLatin1String("*")) {
        // COALESCE turns the null maximum of a company without clients into 0, so its first client
        // gets 1; with 57 as the highest code the suggestion is 58.
        const QString maximo = Obtiene_Valor(QStringLiteral("Select COALESCE(Max(CODIGO_CLIENTE),0) From GN_CLIENTE Where CODIGO_EMPRESA = ")
                                             + Literal_Empresa());
        if (maximo.trimmed() == QString::number(Maximo_Codigo)) {
            setProperty("Tag", QStringLiteral("*"));
            Muestra_Error(QStringLiteral("Se detectó que ha llegado al máximo correlativo sugerido (2147483647) por lo que debe "
                                         "agregar manualmente el código del cliente"));
            d->CODIGO_CLIENTE->clear();
        } else {
            // Added as a 64-bit number, wider than the code's own limit of 2147483647.
            d->CODIGO_CLIENTE->setText(QString::number(maximo.trimmed().toLongLong() + 1));
        }
    }
    for (QLineEdit* caja : {d->NOMBRE_CORTO_CLIENTE, d->TELEFONO_CLIENTE, d->FAX_CLIENTE, d->DIRECCION_CLIENTE, d->EMAIL_CLIENTE,
                            d->WEBSITE_CLIENTE})
        caja->clear();
    d->NOMBRE_CLIENTE->clear();
    d->FECHA_INICIO_RELACION->setDate(QDate::currentDate());
    d->LIMITE_CREDITO_CLIENTE->setText(d->Omision("LIMITE_CREDITO_CLIENTE"));
    d->SALDO_CLIENTE->setText(QStringLiteral("0.00"));
    Selecciona_Codigo(d->EXENTO_IVA, d->Omision("EXENTO_IVA"));
    Selecciona_Codigo(d->IVA_EN_PRECIO, d->Omision("IVA_EN_PRECIO"));
    Selecciona_Codigo(d->UBICACION_CLIENTE, d->Omision("UBICACION_CLIENTE"));
    Selecciona_Codigo(d->TIPO_CLIENTE, d->Omision("TIPO_CLIENTE"));
    // The remembered type is emptied before the handler runs, so the type of the previous record
    // does not count as the one already shown.
    d->tipo_previo.clear();
    TIPO_CLIENTE_Click();
    d->codigo[0]->setText(d->Omision("CODIGO_CLASE"));
    d->codigo[1]->setText(d->Omision("CODIGO_MONEDA"));
    d->codigo[2]->setText(d->Omision("CODIGO_NIVEL_PRECIO"));
    d->codigo[3]->setText(d->Omision("CODIGO_CONDICION"));
    Selecciona_Codigo(d->PAGA_EN_CHEQUES, d->Omision("PAGA_EN_CHEQUES"));
    d->ESTADO_CLIENTE->setCurrentIndex(0);
    Limpia_Persona();
    d->OBSERVACION_CLIENTE->clear();
    // Leaves each grid empty with its active cell at column 0 of row 1; Action(0) applies the
    // position set by the two calls before it.
    for (Grid* grid : {d->NIT_CLIENTE, d->DIAS, d->VENDEDORES, d->FECHAS, d->CONTACTOS, d->DISPOSITIVOS}) {
        Limpia_Grid(grid);
        grid->Asigna_Col(0);
        grid->Asigna_Row(1);
        grid->Action(0);
    }
    // Device lines kept for the previous record must not be written under the next client, so they
    // are dropped before the device grid is refreshed.
    d->dispositivos_pendientes.clear();
    d->DESCUENTO_CLIENTE->setText(d->Omision("DESCUENTO_CLIENTE"));
    d->DESCUENTO_DISPOSITIVO->setText(QStringLiteral("0.000"));
    d->MAX_DESCUENTO->setText(QStringLiteral("0.000"));
    d->TIPO_DISPOSITIVO->setCurrentIndex(0);
    d->dispositivo_previo.clear();
    TIPO_DISPOSITIVO_Click();
    d->TABS->setCurrentIndex(General);
    d->cargando = false;
}

// Shows the chosen client. An empty list clears the form, while a null item with rows present
// leaves the form as it is. The record is read again from the table by its code, and then the
// remarks and grids follow.
void selCLIENTE::Registros_ItemClick(ItemLista* item)
{
    if (Registros->Total_Filas() == 0) {
        Limpiar();
        return;
    }
    if (!item) return;
    d->cargando = true;
    // The stored values, not the list's display: the discount keeps its three decimals.
    const QString codigo = item->text(0).trimmed();
    d->CODIGO_CLIENTE->setText(codigo);
    const bool hay = Abre_Consulta_Parametros(
        QStringLiteral("SELECT NOMBRE_CLIENTE, NOMBRE_CORTO_CLIENTE, TELEFONO_CLIENTE, FAX_CLIENTE, DIRECCION_CLIENTE, "
                       "EMAIL_CLIENTE, WEBSITE_CLIENTE, FECHA_INICIO_RELACION, LIMITE_CREDITO_CLIENTE, SALDO_CLIENTE, "
                       "EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, DESCUENTO_CLIENTE, CODIGO_CLASE, "
                       "CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, CODIGO_CONDICION, PAGA_EN_CHEQUES, ESTADO_CLIENTE "
                       "FROM GN_CLIENTE WHERE CODIGO_EMPRESA = $1 AND CODIGO_CLIENTE = $2"),
        {Empresa_Actual(), codigo});
    if (hay) {
        QStringList v;
        // v[i] holds column i + 1 of the SELECT, from v[0] for the name to v[20] for the state,
        // with null as an empty text. A column added in the middle shifts the indexes below and
        // the count of 21.
        for (int i = 1; i <= 21; ++i) v << (Resultado_BD().Es_Nulo(i) ? QString() : Resultado_BD().Texto(i));
        d->NOMBRE_CLIENTE->setPlainText(v[0]);
        d->NOMBRE_CORTO_CLIENTE->setText(v[1]);
        d->TELEFONO_CLIENTE->setText(v[2]);
        d->FAX_CLIENTE->setText(v[3]);
        d->DIRECCION_CLIENTE->setText(v[4]);
        d->EMAIL_CLIENTE->setText(v[5]);
        d->WEBSITE_CLIENTE->setText(v[6]);
        Asigna_Fecha(d->FECHA_INICIO_RELACION, v[7]);
        d->LIMITE_CREDITO_CLIENTE->setText(Formatea_Texto_Numero(v[8], QStringLiteral("###,###,###,###,##0.00")));
        d->SALDO_CLIENTE->setText(v[9]);
        Selecciona_Codigo(d->EXENTO_IVA, v[10]);
        Selecciona_Codigo(d->IVA_EN_PRECIO, v[11]);
        Selecciona_Codigo(d->UBICACION_CLIENTE, v[12]);
        Selecciona_Codigo(d->TIPO_CLIENTE, v[13]);
        const QString descuento = Formatea_Texto_Numero(v[14], QStringLiteral("##0.000"));
        // v[15] to v[18] are class, currency, price level and condition, in the order of codigo[0]
        // to codigo[3].
        for (size_t i = 0; i < 4; ++i) d->codigo[i]->setText(v[15 + static_cast<int>(i)].trimmed());
        Selecciona_Codigo(d->PAGA_EN_CHEQUES, v[19]);
        Selecciona_Codigo(d->ESTADO_CLIENTE, v[20]);
        d->DESCUENTO_CLIENTE->setText(descuento);
    }
    d->tipo_previo.clear();
    TIPO_CLIENTE_Click();
    // When a client is clicked while adding, its data fill the new record, but the state goes back
    // to active, since Habilita_Campos keeps that field locked in this mode.
    if (Modo_Forma == 1) d->ESTADO_CLIENTE->setCurrentIndex(0);
    if (d->TIPO_DISPOSITIVO->currentIndex() < 0) d->TIPO_DISPOSITIVO->setCurrentIndex(0);
    Leer_OBS();
    Leer_NITS();
    Leer_DIAS();
    Leer_FECHAS();
    Leer_Contactos();
    // Both are emptied before TIPO_DISPOSITIVO_Click, so that neither kept lines nor the
    // remembered device type of the previous client have a part in filling the grid.
    d->dispositivos_pendientes.clear();
    d->dispositivo_previo.clear();
    TIPO_DISPOSITIVO_Click();
    // The summary of the client shown, also when its general discount reads as the previous one's.
    Descuentos();
    d->cargando = false;
}

bool selCLIENTE::Valida_Campos()
{
    // Closes a cell still being edited, so that its text is in the grid before anything is checked
    // or saved.
    for (Grid* grid : {d->NIT_CLIENTE, d->DIAS, d->VENDEDORES, d->FECHAS, d->CONTACTOS, d->DISPOSITIVOS}) grid->Termina_Edicion();
    struct Requerido {
        QWidget* control;
        int pestana;
    };
    // Checked in this order, and the first missing value ends the check. Each control carries its
    // tab, which Valida_Requerido receives along with it. The price level, codigo[2], is not in
    // the list and may stay empty.
    std::vector<Requerido> lista = {{d->CODIGO_CLIENTE, General},   {d->NOMBRE_CLIENTE, General},
                                    {d->LIMITE_CREDITO_CLIENTE, General}, {d->FECHA_INICIO_RELACION, General},
                                    {d->ESTADO_CLIENTE, General},   {d->TIPO_CLIENTE, Categoria},
                                    {d->codigo[0], Categoria},      {d->codigo[1], Categoria},
                                    {d->codigo[3], Categoria},      {d->UBICACION_CLIENTE, Categoria},
                                    {d->EXENTO_IVA, Factura},       {d->IVA_EN_PRECIO, Factura},
                                    {d->PAGA_EN_CHEQUES, Factura}};
    // Sex and marital status are demanded only while the Persona tab is enabled; otherwise the
    // user could not reach the fields to fill them.
    if (d->TABS->isTabEnabled(Persona)) {
        lista.push_back({d->GENERO_PERSONA, Persona});
        lista.push_back({d->ESTADO_CIVIL, Persona});
    }
    lista.push_back({d->DESCUENTO_CLIENTE, Descuento});
    for (const Requerido& r : lista) {
        QString mensaje;
        // A true result means that the value is missing, hence the return of false.
        if (Valida_Requerido(r.control, d->TABS, r.pestana, false, mensaje, false)) return false;
    }
    return true;
}

// Builds the argument list for Ejecuta_ABC in named form, such as p_codigo_empresa => value,
// p_codigo_cliente => value. Each value is tied to its parameter by name, so the order of the
// lines does not matter but the names must match the procedure's.
QString selCLIENTE::Parametros_ABC()
{
    auto texto = [](QLineEdit* caja) { return Convierte_Texto_SQL(caja); };
    // A combo without a choice has index -1 and goes as an empty text.
    auto item = [](QComboBox* combo) { return Convierte_Texto_SQL(combo->currentIndex() < 0 ? QString() : combo->currentText()); };
    QString nombre = d->NOMBRE_CLIENTE->toPlainText();
    const QString literal_nombre = Convierte_Texto_SQL(nombre);
    // The conversion works on the variable nombre and can change it. When it does, the box takes
    // the changed text, so that the screen shows what was sent.
    if (nombre != d->NOMBRE_CLIENTE->toPlainText()) d->NOMBRE_CLIENTE->setPlainText(nombre);
    QStringList p;
    p << QStringLiteral("p_codigo_empresa => ") + Literal_Empresa()
      << QStringLiteral("p_codigo_cliente => ") + d->Literal_Cliente()
      << QStringLiteral("p_nombre_cliente => ") + literal_nombre
      << QStringLiteral("p_nombre_corto_cliente => ") + texto(d->NOMBRE_CORTO_CLIENTE)
      << QStringLiteral("p_telefono_cliente => ") + texto(d->TELEFONO_CLIENTE)
      << QStringLiteral("p_fax_cliente => ") + texto(d->FAX_CLIENTE)
      << QStringLiteral("p_direccion_cliente => ") + texto(d->DIRECCION_CLIENTE)
      << QStringLiteral("p_email_cliente => ") + texto(d->EMAIL_CLIENTE)
      << QStringLiteral("p_website_cliente => ") + texto(d->WEBSITE_CLIENTE)
      << QStringLiteral("p_fecha_inicio_relacion => ") + Literal_Fecha(d->FECHA_INICIO_RELACION)
      << QStringLiteral("p_limite_credito_cliente => ") + Convierte_Numero_SQL(d->LIMITE_CREDITO_CLIENTE->text())
      << QStringLiteral("p_exento_iva => ") + item(d->EXENTO_IVA)
      << QStringLiteral("p_iva_en_precio => ") + item(d->IVA_EN_PRECIO)
      << QStringLiteral("p_ubicacion_cliente => ") + item(d->UBICACION_CLIENTE)
      << QStringLiteral("p_tipo_cliente => ") + item(d->TIPO_CLIENTE)
      << QStringLiteral("p_descuento_cliente => ") + Convierte_Numero_SQL(d->DESCUENTO_CLIENTE->text())
      << QStringLiteral("p_codigo_clase => ") + texto(d->codigo[0])
      << QStringLiteral("p_codigo_moneda => ") + texto(d->codigo[1])
      << QStringLiteral("p_codigo_nivel_precio => ") + texto(d->codigo[2])
      << QStringLiteral("p_codigo_condicion => ") + texto(d->codigo[3])
      << QStringLiteral("p_paga_en_cheques => ") + item(d->PAGA_EN_CHEQUES)
      << QStringLiteral("p_estado_cliente => ") + item(d->ESTADO_CLIENTE);
    return p.join(QStringLiteral(", "));
}

// Saves in a fixed order: the dependent rows are deleted, the client record is written, and the
// dependent rows are inserted again from the screen. Deleting first means that no old rows hang on
// the record when Ejecuta_ABC acts on it; inserting last means that a new client exists before its
// rows refer to it.
bool selCLIENTE::Graba()
{
    const QString parametros = Parametros_ABC();
    // While this is on, TABS_Click leaves the focus alone and the grids do not move their active
    // cell on gaining or losing it.
    d->grabando = true;
    Transaccion transaccion;
    // The && chain stops at the first step that returns false, so Confirma is reached only when
    // all the others succeeded.
    const bool ok = transaccion.Abierta() && Elimina_OBS() && Elimina_NITS() && Elimina_DIAS() && Elimina_FECHAS()
                    && Elimina_Contactos() && Ejecuta_ABC(Modo_Forma, Tabla_Forma, parametros) && Graba_REFERENCIAS()
                    && transaccion.Confirma();
    d->grabando = false;
    return ok;
}

void selCLIENTE::Despues_Grabar()
{
    if (Modo_Forma == 1) d->NOMBRE_CLIENTE->setFocus();
}

// Writes the dependent rows from the screen, after the client record. Mode 2 returns at once:
// Graba has already deleted rows and nothing is to be inserted.
bool selCLIENTE::Graba_REFERENCIAS()
{
    if (Modo_Forma == 2) return true;
    if (!(Graba_NITS() && Graba_DIAS() && Graba_OBS() && Graba_FECHAS() && Graba_Contactos()
          && Graba_Dispositivos(Extrae_Codigo(d->TIPO_DISPOSITIVO))))
        return false;
    // Lines of the other device type typed while adding, kept until the client existed.
    const QString mostrado = d->tipo_grid;
    for (const auto& [tipo, filas] : d->dispositivos_pendientes) {
        if (tipo == mostrado) continue;
        for (const QStringList& f : filas) {
            // A kept line holds code, discount, state, hand and finger at positions 0 to 4. The
            // last two mean something only for fingerprints, type H; for other types Null is
            // stored.
            const bool huella = tipo == QLatin1String("H");
            Agrega_SQL(QStringLiteral("Insert Into GN_CLIENTE_DESCUENTO (CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_DESCUENTO, "
                                      "TIPO_DISPOSITIVO, MANO_HUELLA, DEDO_HUELLA, DESCUENTO_CLIENTE, ESTADO_DESCUENTO)"));
            Agrega_SQL(QStringLiteral("Values (") + Literal_Empresa() + QStringLiteral(", ") + d->Literal_Cliente()
                       + QStringLiteral(", ") + Convierte_Texto_SQL(f.value(0)) + QStringLiteral(", ") + Convierte_Texto_SQL(tipo)
                       + QStringLiteral(", ") + (huella ? Convierte_Texto_SQL(f.value(3)) : QStringLiteral("Null"))
                       + QStringLiteral(", ") + (huella ? Convierte_Texto_SQL(f.value(4)) : QStringLiteral("Null"))
                       + QStringLiteral(", ") + Convierte_Numero_SQL(f.value(1)) + QStringLiteral(", ")
                       + Convierte_Texto_SQL(f.value(2)) + QStringLiteral(")"));
            // A code that the client already has is updated with the new state and discount
            // instead of failing on the key.
            Agrega_SQL(QStringLiteral("On Conflict (CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_DESCUENTO) Do Update"));
            Agrega_SQL(QStringLiteral("   Set ESTADO_DESCUENTO = Excluded.ESTADO_DESCUENTO, DESCUENTO_CLIENTE = Excluded.DESCUENTO_CLIENTE"));
            // For other types an empty piece is added, so the hand and finger already stored are
            // not touched.
            Agrega_SQL(huella ? QStringLiteral("     , MANO_HUELLA = Excluded.MANO_HUELLA, DEDO_HUELLA = Excluded.DEDO_HUELLA")
                              : QString());
            if (!Ejecuta_SQL(QString())) return false;
        }
    }
    // Reached only when all lines were written; a failed statement returns earlier and leaves them
    // kept.
    d->dispositivos_pendientes.clear();
    Descuentos();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Tabs, type and keys

void selCLIENTE::TABS_Click()
{
    // Comes before the test of the mode, because the note and the enabled grids must follow the
    // tab even when the focus is not to be moved.
    Visualiza();
    Form_Resize();
    if (Modo_Forma == 4 || d->grabando) return;
    switch (d->TABS->currentIndex()) {
    case General:
        // A disabled control cannot take the focus, so outside adding the cursor goes to the short
        // name.
        if (d->CODIGO_CLIENTE->isEnabled()) d->CODIGO_CLIENTE->setFocus();
        else d->NOMBRE_CORTO_CLIENTE->setFocus();
        break;
    case Categoria: d->TIPO_CLIENTE->setFocus(); break;
    case Factura: d->EXENTO_IVA->setFocus(); break;
    case Observaciones: d->OBSERVACION_CLIENTE->setFocus(); break;
    case Persona: d->GENERO_PERSONA->setFocus(); break;
    default: break;
    }
}

// Enables only the grids of the current tab; with Factura shown, those of N.I.T., days and sellers
// are on and the others off. Whether their cells can be edited is a separate matter, settled by
// Bloquea_Grid in Habilita_Campos.
void selCLIENTE::Visualiza()
{
    const int pestana = d->TABS->currentIndex();
    d->lblNota->setText(pestana == Observaciones ? Nota_Fuente : d->lblNota->property("Tag").toString());
    // Compares positions, so it relies on the tabs before Factura being the ones that need no
    // note.
    d->lblNota->setVisible(pestana >= Factura && (Modo_Forma == 1 || Modo_Forma == 3));
    d->NIT_CLIENTE->setEnabled(pestana == Factura);
    d->DIAS->setEnabled(pestana == Factura);
    d->VENDEDORES->setEnabled(pestana == Factura);
    d->FECHAS->setEnabled(pestana == Persona);
    d->CONTACTOS->setEnabled(pestana == Empresa_Tab);
    d->DISPOSITIVOS->setEnabled(pestana == Descuento);
}

// Handles the keys and mouse actions that the controls do not offer themselves. Returning true
// ends the event here, false lets the control go on with it, and what matches no case goes to
// FormaCatalogo.
bool selCLIENTE::eventFilter(QObject* objeto, QEvent* evento)
{
    const auto tipo = evento->type();
    if (objeto == d->TABS->tabBar() && tipo == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const int codigo = Codigo_Tecla_Evento(tecla);
        // Plain up and down arrows change the tab; with Shift, Ctrl or Alt they go on to the tab
        // bar, like its other keys.
        if ((codigo == Tecla_Abajo || codigo == Tecla_Arriba) && Estado_Shift_Evento(tecla) == 0) {
            Cambia_Pestana(d->TABS, codigo, 0);
            return true;
        }
        return false;
    }
    // Moves the image along with its label. The event itself is not used up, as the label still
    // has to process it.
    if (tipo == QEvent::Move || tipo == QEvent::Resize) {
        for (size_t i = 0; i < 4; ++i)
            if (objeto == d->lbl[i]) {
                Coloca_CONLIS(d->lbl[i], d->CONLIS[i]);
                d->CONLIS[i]->raise();
            }
        return false;
    }
    if (tipo == QEvent::FocusIn && (objeto == d->NOMBRE_ESPOSO)) {
        Selecciona_Texto(d->NOMBRE_ESPOSO);
        return false;
    }
    if (tipo == QEvent::MouseButtonDblClick) {
        if (objeto == d->EMAIL_CLIENTE) {
            EMAIL_CLIENTE_DblClick();
            return true;
        }
        if (objeto == d->WEBSITE_CLIENTE || objeto == d->lblWEBSITE_CLIENTE) {
            WEBSITE_CLIENTE_DblClick();
            return true;
        }
        // A double click on the code, its description, its label or its image opens the same
        // selection for that field.
        for (size_t i = 0; i < 4; ++i)
            if (objeto == d->codigo[i] || objeto == d->des[i] || objeto == d->lbl[i] || objeto == d->CONLIS[i]) {
                CONLIS_DblClick(static_cast<int>(i));
                return true;
            }
    }
    // On the mail label a single left click is enough, while the mail field needs a double click,
    // since a single one there places the cursor.
    if (tipo == QEvent::MouseButtonRelease && objeto == d->lblEMAIL_CLIENTE
        && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        EMAIL_CLIENTE_DblClick();
        return true;
    }
    if (tipo == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // F4 without modifiers is the keyboard's way to the same selection as the double click,
        // but only from the code itself.
        for (size_t i = 0; i < 4; ++i)
            if (objeto == d->codigo[i] && Codigo_Tecla_Evento(tecla) == Tecla_F4 && Estado_Shift_Evento(tecla) == 0) {
                CONLIS_DblClick(static_cast<int>(i));
                return true;
            }
    }
    return FormaCatalogo::eventFilter(objeto, evento);
}

void selCLIENTE::Opcion_Extra(const QString& clave)
{
    // The names are those given to Agrega_Opcion in the constructor.
    if (clave == QLatin1String("Correo")) Multiples_correos();
    else if (clave == QLatin1String("Pagina")) WEBSITE_CLIENTE_DblClick();
}

void selCLIENTE::Form_Resize()
{
    Coloca_Barra(Opciones, this);
    Ajusta_Proporcion(this, QStringLiteral("H"));
}

void selCLIENTE::Form_Unload()
{
    FormaCatalogo::Form_Unload();
    // Each name must equal the one used in Define_Grid, or the widths would be saved where the
    // grid does not look for them.
    Guarda_Anchos_Grid(d->NIT_CLIENTE, objectName() + QStringLiteral("-NIT"), true);
    Guarda_Anchos_Grid(d->DIAS, objectName() + QStringLiteral("-DIAS"), true);
    Guarda_Anchos_Grid(d->VENDEDORES, objectName() + QStringLiteral("-VEND"), true);
    Guarda_Anchos_Grid(d->FECHAS, objectName() + QStringLiteral("-FECHAS"), true);
    Guarda_Anchos_Grid(d->CONTACTOS, objectName() + QStringLiteral("-CONTACT"), true);
}

// ---------------------------------------------------------------------------------------------
// The grids' shared behaviour

void selCLIENTE::Conecta_Grid(Grid* grid, int columna_clave, bool (selCLIENTE::*borra)())
{
    // Entering a grid starts at its first cell, except while saving, when focus changes are not
    // the user's.
    connect(grid, &Grid::Recibe_Foco, this, [this, grid] {
        if (d->grabando) return;
        grid->Asigna_Col(1);
        grid->Asigna_Row(1);
        grid->Action(0);
    });
    // On leaving, the active cell moves to column 0 of the same row, so the row is kept; when
    // there is no active row, row 1 is taken.
    connect(grid, &Grid::Pierde_Foco, this, [this, grid] {
        if (d->grabando) return;
        grid->Asigna_Col(0);
        grid->Asigna_Row(grid->ActiveRow() > 0 ? grid->ActiveRow() : 1);
        grid->Action(0);
    });
    connect(grid, &Grid::Avanza_Fin, this, [grid] { Mueve_Ultima_Fila(grid, 0, true); });
    // borra is the method that deletes the grid's current line from the database; it is passed on
    // as a member pointer, so one handler serves all the grids.
    connect(grid, &Grid::Tecla_Abajo, this, [this, grid, borra](int& tecla, int& shift) { Grid_KeyDown(grid, tecla, shift, borra); });
    // A grid with key column 0 never gets the edit handler, so its lines can be changed without
    // being reopened.
    if (columna_clave != 0)
        connect(grid, &Grid::Modo_Edicion, this, [this, grid, columna_clave, borra](int col, int fila, int modo, bool) {
            Grid_EditMode(grid, columna_clave, col, fila, modo, borra);
        });
}

void selCLIENTE::Grid_KeyDown(Grid* grid, int& tecla, int& shift, bool (selCLIENTE::*borra)())
{
    // The grid keeps one line to type into.
    if (Quita_Linea_Grid(grid, tecla, shift, [this, borra] { return (this->*borra)(); }) && grid->MaxRows() == 0)
        grid->Asigna_MaxRows(1);
}

// Reopens a line when its key cell is edited. It acts only for modo 1 on the key column, and not
// while code is filling the grid.
void selCLIENTE::Grid_EditMode(Grid* grid, int columna_clave, int col, int fila, int modo, bool (selCLIENTE::*borra)())
{
    // A positive number is the key column itself. For the devices, given as -1, it is column 3
    // when fingerprints (H) are shown and column 1 otherwise.
    const int clave = columna_clave > 0 ? columna_clave : (d->tipo_grid == QLatin1String("H") ? 3 : 1);
    if (modo != 1 || col != clave || d->cargando) return;
    // A blank key belongs to a line still being typed, which has nothing to reopen.
    if (grid->Celda_Texto(clave, fila).trimmed().isEmpty()) return;
    Reabre_Linea_Grid(grid, col, fila, [this, borra] { return (this->*borra)(); });
}

