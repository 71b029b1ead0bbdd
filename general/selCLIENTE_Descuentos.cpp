// The client form's Desc. tab: the general discount and the discount devices.
#include "general/selCLIENTE_Privado.h"

#include <QGridLayout>

using namespace Forma_Cliente;

// Shows the general discount, the discount taken from an active device and their sum, and edits
// the client's devices in a grid whose columns depend on the device type. Picking another type
// first settles unsaved lines: they are dropped, written by Graba_Dispositivos or, for a client
// being added, kept in dispositivos_pendientes. Then Define_Dispositivos must lay out the columns
// before Lee_Dispositivos fills them. The flag dispositivos_cambiados tells whether there is
// something to settle, and dispositivo_previo holds the type to go back to. Descuentos
// recalculates the totals when the general discount changes and after devices are saved.
void selCLIENTE::Crea_Descuentos()
{
    QVBoxLayout* capa = Nueva_Pagina(d->TABS, QStringLiteral("Desc."));
    {
        // One discount a line: side by side they need more than the detail frame's width.
        auto* filas = new QGridLayout;
        filas->setVerticalSpacing(2);
        d->DESCUENTO_CLIENTE = new QLineEdit;
        d->DESCUENTO_CLIENTE->setObjectName(QStringLiteral("DESCUENTO_CLIENTE"));
        // Seven characters hold three digits, the point and three decimals, as in 100.000.
        d->DESCUENTO_CLIENTE->setMaxLength(7);
        d->DESCUENTO_CLIENTE->setFrame(false);
        d->DESCUENTO_CLIENTE->setAlignment(Qt::AlignRight);
        d->DESCUENTO_CLIENTE->setText(QStringLiteral("0.000"));
        Opciones_Numero porcentaje;
        porcentaje.decimales = 3;
        Configura_Numero(d->DESCUENTO_CLIENTE, porcentaje);
        // Connected after the initial text is set, because Descuentos writes to two labels that
        // are created further down.
        connect(d->DESCUENTO_CLIENTE, &QLineEdit::textChanged, this, [this] { Descuentos(); });
        filas->addWidget(Nueva_Etiqueta(nullptr, QStringLiteral("lblDESCUENTO_CLIENTE"), QStringLiteral("General :       % "), d->DESCUENTO_CLIENTE), 0, 0);
        filas->addWidget(d->DESCUENTO_CLIENTE, 0, 1);
        auto* signo0 = Nueva_Etiqueta(nullptr, QStringLiteral("SIGNO"), QStringLiteral("(+)"), nullptr);
        // Both sign labels share one object name; the accessible name tells them apart.
        signo0->setAccessibleName(QStringLiteral("SIGNO(0)"));
        filas->addWidget(signo0, 0, 2);
        d->DESCUENTO_DISPOSITIVO = Nueva_Etiqueta(nullptr, QStringLiteral("DESCUENTO_DISPOSITIVO"), QStringLiteral("0.000"), nullptr);
        d->DESCUENTO_DISPOSITIVO->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        filas->addWidget(Nueva_Etiqueta(nullptr, QStringLiteral("lblDESCUENTO_DISPOSITIVO"), QStringLiteral("Dispositivo :    %"), nullptr), 1, 0);
        filas->addWidget(d->DESCUENTO_DISPOSITIVO, 1, 1);
        auto* signo1 = Nueva_Etiqueta(nullptr, QStringLiteral("SIGNO"), QStringLiteral(" ="), nullptr);
        signo1->setAccessibleName(QStringLiteral("SIGNO(1)"));
        filas->addWidget(signo1, 1, 2);
        filas->addWidget(Nueva_Etiqueta(nullptr, QStringLiteral("lblMAX_DESCUENTO"), QStringLiteral("Máximo en transacción :    %"), nullptr), 2, 0);
        d->MAX_DESCUENTO = Nueva_Etiqueta(nullptr, QStringLiteral("MAX_DESCUENTO"), QStringLiteral("0.000"), nullptr);
        d->MAX_DESCUENTO->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        filas->addWidget(d->MAX_DESCUENTO, 2, 1);
        filas->setColumnStretch(3, 1);
        capa->addLayout(filas);
    }
    d->TIPO_DISPOSITIVO = new ComboDespliega;
    d->TIPO_DISPOSITIVO->setObjectName(QStringLiteral("TIPO_DISPOSITIVO"));
    capa->addWidget(Nueva_Etiqueta(nullptr, QStringLiteral("lblTIPO_DISPOSITIVO"), QStringLiteral("Tipo de dispositivo para descuento :"),
                             d->TIPO_DISPOSITIVO));
    capa->addWidget(d->TIPO_DISPOSITIVO);
    d->TIPO_DISPOSITIVO->Al_Desplegar = [this] { TIPO_DISPOSITIVO_DropDown(); };
    connect(d->TIPO_DISPOSITIVO, &QComboBox::activated, this, [this] { TIPO_DISPOSITIVO_Click(); });
    d->DISPOSITIVOS = new Grid;
    d->DISPOSITIVOS->setObjectName(QStringLiteral("DISPOSITIVOS"));
    capa->addWidget(d->DISPOSITIVOS, 1);
    connect(d->DISPOSITIVOS, &Grid::Cambio, this, [this] { d->dispositivos_cambiados = true; });
}

// Rebuilds the grid for a device type. Type H gets hand, finger, identifier, percentage and state;
// other types get only the last three. The identifier is therefore in column 3 or column 1, with
// percentage and state right after it, and the methods that read the grid depend on those
// positions.
void selCLIENTE::Define_Dispositivos(const QString& tipo)
{
    auto columna = [](const QString& titulo, const QString& ancho, const QString& clase, const QString& largo,
                      const QString& decimales, bool clave) {
        Define_Columna_Grid(titulo, ancho, false, clase, false, largo, decimales, false, false, {}, {}, false, false, 0, clave);
    };
    const QString T = QStringLiteral("T"), C = QStringLiteral("C"), N = QStringLiteral("N"), cero = QStringLiteral("0");
    // The column definitions are collected in shared state and not in the grid, so the count
    // restarts here before the new ones are added; Configura_Grid then applies them.
    Total_Columnas_Grid = 0;
    const bool tarjeta = tipo != QLatin1String("H");
    if (tarjeta) {
        columna(QStringLiteral("Identificador Tarjeta"), QStringLiteral("18.5"), T, QStringLiteral("80"), cero, true);
        columna(QStringLiteral("%"), QStringLiteral("4.875"), N, QStringLiteral("3"), QStringLiteral("3"), false);
        columna(QStringLiteral("Estado"), QStringLiteral("9.25"), C, QStringLiteral("5"), cero, false);
    } else {
        columna(QStringLiteral("Mano"), QStringLiteral("8.125"), C, QStringLiteral("1"), cero, false);
        columna(QStringLiteral("Dedo"), QStringLiteral("8.375"), C, QStringLiteral("1"), cero, false);
        columna(QStringLiteral("Huella"), QStringLiteral("5.875"), T, QStringLiteral("80"), cero, true);
        columna(QStringLiteral("%"), QStringLiteral("4.875"), N, QStringLiteral("3"), QStringLiteral("3"), false);
        columna(QStringLiteral("Estado"), QStringLiteral("9.25"), C, QStringLiteral("5"), cero, false);
    }
    Configura_Grid(d->DISPOSITIVOS, objectName() + QStringLiteral("-DISP"), false, false, true, false, tarjeta, true, true, 0);
    if (tarjeta) {
        d->DISPOSITIVOS->Asigna_Texto(0, 0, QStringLiteral("Corr."));
        d->DISPOSITIVOS->Asigna_Ancho_Columna(0, 4);
    } else {
        d->DISPOSITIVOS->Asigna_Texto(0, 0, QString());
        Limpia_Lista_Combo();
        Agrega_Item_Combo(QStringLiteral("D"), QStringLiteral("Derecha"));
        Agrega_Item_Combo(QStringLiteral("I"), QStringLiteral("Izquierda"));
        Asigna_Lista_Combo(d->DISPOSITIVOS, 1, true, 0, false);
        Limpia_Lista_Combo();
        Agrega_Item_Combo(QStringLiteral("P"), QStringLiteral("Pulgar"));
        Agrega_Item_Combo(QStringLiteral("I"), QStringLiteral("Indice"));
        Agrega_Item_Combo(QStringLiteral("M"), QStringLiteral("Medio"));
        Agrega_Item_Combo(QStringLiteral("A"), QStringLiteral("Anular"));
        Agrega_Item_Combo(QStringLiteral("N"), QStringLiteral("Meñique"));
        Asigna_Lista_Combo(d->DISPOSITIVOS, 2, true, 0, false);
    }
    Limpia_Lista_Combo();
    Agrega_Item_Combo(QStringLiteral("A"), QStringLiteral("Activo"));
    Agrega_Item_Combo(QStringLiteral("P"), QStringLiteral("Pendiente"));
    // State is the last column in both layouts, so its number follows the layout.
    Asigna_Lista_Combo(d->DISPOSITIVOS, tarjeta ? 3 : 5, true, 0, false);
    // Records which layout the grid now has. Del_DISPOSITIVOS uses it to find the identifier, and
    // the lines kept for a new client are stored under it.
    d->tipo_grid = tarjeta ? QStringLiteral("B") : QStringLiteral("H");
}

void selCLIENTE::TIPO_DISPOSITIVO_DropDown() { d->dispositivo_previo = Extrae_Codigo(d->TIPO_DISPOSITIVO); }

// Moves the grid from the previous device type to the chosen one. With unsaved changes, Sí saves
// or keeps the lines, No goes on and lets the reload discard them, and Cancelar returns to the
// previous type with the grid as it was.
void selCLIENTE::TIPO_DISPOSITIVO_Click()
{
    const QString tipo = Extrae_Codigo(d->TIPO_DISPOSITIVO);
    const QString previo = d->dispositivo_previo;
    // Picking the same type again must not reload the grid, since that would drop unsaved edits.
    // An empty previous type does not stop here, so a call made without opening the list loads the
    // grid.
    if (!previo.isEmpty() && tipo == previo) return;
    if (!previo.isEmpty() && d->dispositivos_cambiados) {
        const int respuesta = Muestra_Confirmacion(
            QStringLiteral("Se detectó que ha cambiado información de los dispositivos, desea grabar los cambios?"), true);
        auto restaura = [this, previo] {
            // Keeps the combo's signals from reaching any handler while the old type is selected
            // again.
            const QSignalBlocker bloqueo(d->TIPO_DISPOSITIVO);
            Selecciona_Codigo(d->TIPO_DISPOSITIVO, previo);
        };
        if (respuesta == Boton_Cancelar) {
            restaura();
            return;
        }
        if (respuesta == Boton_Si) {
            if (Modo_Forma == 1) {
                // The client does not exist yet: the lines wait for its save.
                d->DISPOSITIVOS->Termina_Edicion();
                std::vector<QStringList> filas;
                const bool huella = d->tipo_grid == QLatin1String("H");
                for (int i = 1; i <= d->DISPOSITIVOS->MaxRows(); ++i) {
                    if (Es_Fila_Vacia(d->DISPOSITIVOS, i, true, 0, 0)) continue;
                    // Valida_Celdas returns true when a cell is not acceptable. The lines are
                    // stored only after the whole loop, so one bad line means none are kept and
                    // the type goes back.
                    if (Valida_Celdas(d->DISPOSITIVOS, i, huella ? QStringLiteral("1,2,3,4,5,") : QStringLiteral("1,2,3,"), true, d->TABS,
                                      Descuento, true)) {
                        restaura();
                        return;
                    }
                    const int k = huella ? 3 : 1;
                    // The order is identifier, discount, state, hand, finger for both layouts;
                    // Lee_Dispositivos reads the lines back by these positions, so the two must
                    // change together.
                    filas.push_back({Codigo_Celda(d->DISPOSITIVOS, k, i), Codigo_Celda(d->DISPOSITIVOS, k + 1, i),
                                     Codigo_Celda(d->DISPOSITIVOS, k + 2, i), huella ? Codigo_Celda(d->DISPOSITIVOS, 1, i) : QString(),
                                     huella ? Codigo_Celda(d->DISPOSITIVOS, 2, i) : QString()});
                }
                // Replaces the lines kept earlier for this layout instead of adding to them.
                d->dispositivos_pendientes[d->tipo_grid] = filas;
            } else if (!Graba_Dispositivos(previo)) {
                restaura();
                return;
            }
        }
    }
    // Reached when there was nothing to settle, when the lines were saved or kept, and when the
    // user answered No.
    d->dispositivos_cambiados = false;
    d->dispositivo_previo.clear();
    Define_Dispositivos(tipo);
    Lee_Dispositivos(tipo);
    // Locking comes after loading, so it covers the rows just added.
    Bloquea_Grid(d->DISPOSITIVOS, Modo_Forma == 4 || Modo_Forma == 2, QString(), QString());
    d->DISPOSITIVOS->Asigna_Col(0);
    d->DISPOSITIVOS->Asigna_Row(1);
    d->DISPOSITIVOS->Action(0);
}

// Fills the grid with the stored devices of one type, then adds any lines kept for a client not
// yet saved. The last row is always the blank one: each line is written into it and Agrega_Fila
// then adds the next.
void selCLIENTE::Lee_Dispositivos(const QString& tipo)
{
    Limpia_Grid(d->DISPOSITIVOS);
    d->DISPOSITIVOS->Asigna_MaxRows(0);
    d->DISPOSITIVOS->Asigna_MaxRows(1);
    const bool huella = tipo == QLatin1String("H");
    // The fields are selected in the order of the grid columns, so field c goes straight into
    // column c: five fields for H, three for the rest. A change of column order in
    // Define_Dispositivos needs the same change here.
    Agrega_SQL(huella ? QStringLiteral("Select MANO_HUELLA, DEDO_HUELLA, Rtrim(CODIGO_DESCUENTO)")
                      : QStringLiteral("Select Rtrim(CODIGO_DESCUENTO)"));
    Agrega_SQL(QStringLiteral("     , DESCUENTO_CLIENTE"));
    Agrega_SQL(QStringLiteral("     , ESTADO_DESCUENTO"));
    Agrega_SQL(QStringLiteral("  From GN_CLIENTE_DESCUENTO"));
    Agrega_SQL(d->Condicion());
    Agrega_SQL(QStringLiteral("   And TIPO_DISPOSITIVO = ") + Convierte_Texto_SQL(tipo));
    // Without a client code there is nothing to look up, so the query is not opened.
    const bool cargar = d->CODIGO_CLIENTE->text().trimmed().isEmpty() ? false : true;
    if (cargar && Abre_Consulta(QStringLiteral(" Order by CODIGO_DESCUENTO"))) {
        for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext()) {
            const int fila = d->DISPOSITIVOS->MaxRows();
            for (int c = 1; c <= Resultado_BD().Total_Campos(); ++c) {
                // Combo cells are set by code so that the matching entry is shown; the other cells
                // take the formatted text.
                if (d->DISPOSITIVOS->Tipo(c, fila) == Celda_Combo) Muestra_Codigo_Celda(d->DISPOSITIVOS, Resultado_BD().Texto(c), c, fila);
                else d->DISPOSITIVOS->Asigna_Texto(c, fila, Formatea_Campo(c));
            }
            Agrega_Fila(d->DISPOSITIVOS, true);
        }
    } else {
        // The Select lines added above may not have been run; left in the batch, they would become
        // part of the next statement.
        Lote_SQL().clear();
    }
    // Lines kept while adding come back to their own type.
    const auto pendientes = d->dispositivos_pendientes.find(tipo);
    if (pendientes != d->dispositivos_pendientes.end()) {
        const int k = huella ? 3 : 1;
        for (const QStringList& f : pendientes->second) {
            const int fila = d->DISPOSITIVOS->MaxRows();
            if (huella) {
                Muestra_Codigo_Celda(d->DISPOSITIVOS, f.value(3), 1, fila);
                Muestra_Codigo_Celda(d->DISPOSITIVOS, f.value(4), 2, fila);
            }
            d->DISPOSITIVOS->Asigna_Texto(k, fila, f.value(0));
            d->DISPOSITIVOS->Asigna_Texto(k + 1, fila, f.value(1));
            Muestra_Codigo_Celda(d->DISPOSITIVOS, f.value(2), k + 2, fila);
            Agrega_Fila(d->DISPOSITIVOS, true);
        }
        // Once shown, the lines live in the grid. Keeping them here as well would add them a
        // second time on the next load.
        d->dispositivos_pendientes.erase(pendientes);
    }
}

// Writes each non-blank line as an insert that turns into an update when the client already has
// that device code. Returns false at the first line that fails validation or is rejected by the
// database, and true with nothing written in mode 2.
bool selCLIENTE::Graba_Dispositivos(const QString& tipo)
{
    if (Modo_Forma == 2) return true;
    d->DISPOSITIVOS->Termina_Edicion();
    const bool huella = tipo != QLatin1String("B");
    // First of the three columns both layouts share: identifier at k, discount at k + 1, state at
    // k + 2.
    const int k = huella ? 3 : 1;
    for (int i = 1; i <= d->DISPOSITIVOS->MaxRows(); ++i) {
        if (Es_Fila_Vacia(d->DISPOSITIVOS, i, true, 0, 0)) continue;
        if (Valida_Celdas(d->DISPOSITIVOS, i, huella ? QStringLiteral("1,2,3,4,5,") : QStringLiteral("1,2,3,"), true, d->TABS, Descuento, true))
            return false;
        const QString identificador = Convierte_Texto_SQL(Codigo_Celda(d->DISPOSITIVOS, k, i));
        const QString descuento = Convierte_Numero_SQL(Codigo_Celda(d->DISPOSITIVOS, k + 1, i));
        const QString estado = Convierte_Texto_SQL(Codigo_Celda(d->DISPOSITIVOS, k + 2, i));
        // Hand and finger exist only in the fingerprint layout; a card is inserted with Null in
        // both.
        const QString mano = huella ? Convierte_Texto_SQL(Codigo_Celda(d->DISPOSITIVOS, 1, i)) : QStringLiteral("Null");
        const QString dedo = huella ? Convierte_Texto_SQL(Codigo_Celda(d->DISPOSITIVOS, 2, i)) : QStringLiteral("Null");
        Agrega_SQL(QStringLiteral("Insert Into GN_CLIENTE_DESCUENTO(CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_DESCUENTO, TIPO_DISPOSITIVO, "
                                  "MANO_HUELLA, DEDO_HUELLA, DESCUENTO_CLIENTE, ESTADO_DESCUENTO)"));
        Agrega_SQL(QStringLiteral("Values (") + Literal_Empresa() + QStringLiteral(", ") + d->Literal_Cliente() + QStringLiteral(", ")
                   + identificador + QStringLiteral(", ") + Convierte_Texto_SQL(tipo) + QStringLiteral(", ") + mano
                   + QStringLiteral(", ") + dedo + QStringLiteral(", ") + descuento + QStringLiteral(", ") + estado
                   + QStringLiteral(")"));
        // A device already stored keeps its type: only its state, discount and finger change.
        Agrega_SQL(QStringLiteral("On Conflict (CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_DESCUENTO) Do Update"));
        // Excluded is the row the insert tried to add. If a device is stored with 5.000 and its
        // line now says 7.500, the row ends with 7.500 and no second row appears.
        Agrega_SQL(QStringLiteral("   Set ESTADO_DESCUENTO  = Excluded.ESTADO_DESCUENTO"));
        Agrega_SQL(QStringLiteral("     , DESCUENTO_CLIENTE = Excluded.DESCUENTO_CLIENTE"));
        // This call adds the last piece and runs the whole statement. Hand and finger are updated
        // only for fingerprints, so a card line leaves those columns as they are.
        if (!Ejecuta_SQL(huella ? QStringLiteral("     , MANO_HUELLA = Excluded.MANO_HUELLA, DEDO_HUELLA = Excluded.DEDO_HUELLA")
                                : QString())) {
            // Takes the user to the line the database rejected.
            Activa_Celda(d->DISPOSITIVOS, i, 1);
            return false;
        }
    }
    // Descuentos reads the table and not the grid, so it has to run after the lines are written.
    Descuentos();
    d->dispositivos_cambiados = false;
    d->dispositivo_previo.clear();
    return true;
}

// Deletes the stored device of the active row. True means there was nothing to delete or the
// delete succeeded; false means that the user declined or the delete failed.
bool selCLIENTE::Del_DISPOSITIVOS()
{
    const bool huella = d->tipo_grid == QLatin1String("H");
    const int fila = d->DISPOSITIVOS->ActiveRow();
    const QString identificador = Codigo_Celda(d->DISPOSITIVOS, huella ? 3 : 1, fila);
    // A line with no identifier, or one not stored yet, returns true without asking, as no stored
    // data is lost.
    if (identificador.isEmpty()) return true;
    // The check and the delete share this condition, so what is deleted is exactly what was found.
    const QString w = d->Condicion() + QStringLiteral(" And CODIGO_DESCUENTO = ") + Convierte_Texto_SQL(identificador);
    if (!Existen_Registros(QStringLiteral("Select 1 from GN_CLIENTE_DESCUENTO ") + w)) return true;
    const QString descuento =
        Formatea_Texto_Numero(Codigo_Celda(d->DISPOSITIVOS, huella ? 4 : 2, fila), QStringLiteral("##0.000"));
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de eliminar la dispositivo que otorga: ") + descuento
                                 + QStringLiteral(" de descuento?"),
                             false)
        != Boton_Si)
        return false;
    return Ejecuta_SQL(QStringLiteral("Delete From GN_CLIENTE_DESCUENTO ") + w);
}

void selCLIENTE::Descuentos()
{
    d->DESCUENTO_DISPOSITIVO->setText(QStringLiteral("0"));
    QString dispositivo = QStringLiteral("0");
    if (!d->CODIGO_CLIENTE->text().trimmed().isEmpty()) {
        Agrega_SQL(QStringLiteral("Select DESCUENTO_CLIENTE"));
        Agrega_SQL(QStringLiteral("  From GN_CLIENTE_DESCUENTO"));
        Agrega_SQL(d->Condicion());
        // Pending devices (P) give no discount until their state is A.
        Agrega_SQL(QStringLiteral("   And ESTADO_DESCUENTO = 'A'"));
        // Only the first active device in code order counts: if codes A1 and B2 give 5 and 10, the
        // result is 5, neither the larger nor the sum. With no active device it stays at 0.
        if (Abre_Consulta(QStringLiteral(" Order by CODIGO_DESCUENTO Limit 1")) && !Resultado_BD().Fin())
            dispositivo = Resultado_BD().Texto(1);
    }
    d->DESCUENTO_DISPOSITIVO->setText(Formatea_Texto_Numero(dispositivo, QStringLiteral("##0.000")));
    // The sum of two exact decimals; a general discount that is not (yet) a number counts as 0.
    Decimal general, disp;
    QString texto_general = d->DESCUENTO_CLIENTE->text().trimmed();
    // This runs on each change of the text, so a half-typed value can arrive here; it is replaced
    // by 0 and the maximum still gets a figure.
    if (texto_general.isEmpty() || !Lee_Decimal(texto_general, general)) texto_general = QStringLiteral("0");
    Lee_Decimal(texto_general, general);
    Lee_Decimal(dispositivo, disp);
    // Whole thousandths avoid binary rounding in the sum. The fraction is filled with zeros and
    // cut to three digits: 12.5 has fraction 5, which becomes 500 and gives 12500. Further
    // decimals are dropped, not rounded.
    auto milesimas = [](const Decimal& x) {
        const QString fraccion = QString(x.fraccion + QStringLiteral("000")).left(3);
        return QString(x.entero + fraccion).toLongLong() * (x.negativo ? -1 : 1);
    };
    const qint64 suma = milesimas(general) + milesimas(disp);
    // The remainder needs its leading zeros: 5005 must give 5.005, and without the filling it
    // would read 5.5.
    const QString texto = QString::number(suma / 1000) + QLatin1Char('.') + QString::number(suma % 1000).rightJustified(3, QLatin1Char('0'));
    d->MAX_DESCUENTO->setText(Formatea_Texto_Numero(texto, QStringLiteral("##0.000")));
}
