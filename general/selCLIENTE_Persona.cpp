// The client form's Inf. Persona tab: an individual's personal data and special dates.
#include "general/selCLIENTE_Privado.h"

using namespace Forma_Cliente;

// Edits two tables from one tab: GN_CLIENTE_PERSONA holds a single row per client,
// GN_CLIENTE_FECHA one row per client and date. Leer_FECHAS resets the fields to the company's
// defaults and then loads both tables. Graba_FECHAS upserts both and reloads, so the screen ends
// up showing what is stored. Modo_Forma 2 turns the save into a no-op and lets Elimina_FECHAS act
// instead. Del_FECHAS removes a single date at once, outside the form's save.
void selCLIENTE::Crea_Persona()
{
    QVBoxLayout* capa = Nueva_Pagina(d->TABS, QStringLiteral("Inf. Persona"));
    {
        auto* fila = new QHBoxLayout;
        // The combo is taken by reference to its pointer, so the new widget lands in the member of
        // d that the caller names. Titles go through fromUtf8 because they carry accents; the
        // object names are plain ASCII.
        auto agrega = [&fila](QComboBox*& combo, const char* nombre, const char* titulo, const QStringList& items) {
            combo = new QComboBox;
            combo->setObjectName(QLatin1String(nombre));
            combo->addItems(items);
            auto* columna = new QVBoxLayout;
            columna->addWidget(Nueva_Etiqueta(nullptr, QStringLiteral("lbl") + QLatin1String(nombre), QString::fromUtf8(titulo), combo));
            columna->addWidget(combo);
            fila->addLayout(columna);
        };
        agrega(d->GENERO_PERSONA, "GENERO_PERSONA", "Género :", {QStringLiteral("M: Masculino"), QStringLiteral("F: Femenino")});
        agrega(d->ESTADO_CIVIL, "ESTADO_CIVIL", "Estado civil :",
               {QStringLiteral("C: Casado"), QStringLiteral("S: Soltero"), QStringLiteral("O: Otro")});
        capa->addLayout(fila);
    }
    d->FECHA_NACIMIENTO = Nueva_Fecha(nullptr, QStringLiteral("FECHA_NACIMIENTO"), true);
    d->FECHA_ANIVERSARIO = Nueva_Fecha(nullptr, QStringLiteral("FECHA_ANIVERSARIO"), true);
    for (int i = 1; i <= 2; ++i) {
        QDateEdit* fecha = i == 1 ? d->FECHA_NACIMIENTO : d->FECHA_ANIVERSARIO;
        // Slots 1 and 2 of MASK go with the birth date and the anniversary; this loop leaves slot
        // 0 untouched. The labels share one object name, so the accessible name, such as MASK(2),
        // tells them apart.
        d->MASK[static_cast<size_t>(i)] = Nueva_Etiqueta(nullptr, QStringLiteral("MASK"), QString(), nullptr);
        d->MASK[static_cast<size_t>(i)]->setAccessibleName(QStringLiteral("MASK(%1)").arg(i));
        capa->addWidget(Nueva_Etiqueta(nullptr, QStringLiteral("lbl") + fecha->objectName(),
                                 i == 1 ? QStringLiteral("Fecha de nacimiento :") : QStringLiteral("Fecha aniversario :"), fecha));
        auto* fila = new QHBoxLayout;
        fila->addWidget(fecha);
        fila->addWidget(d->MASK[static_cast<size_t>(i)], 1);
        capa->addLayout(fila);
    }
    d->NOMBRE_ESPOSO = new QLineEdit;
    d->NOMBRE_ESPOSO->setObjectName(QStringLiteral("NOMBRE_ESPOSO"));
    Limita_Largo(d->NOMBRE_ESPOSO, 80);
    d->NOMBRE_ESPOSO->setFrame(false);
    // Lets the form see this field's events before the field handles them.
    d->NOMBRE_ESPOSO->installEventFilter(this);
    capa->addWidget(Nueva_Etiqueta(nullptr, QStringLiteral("lblNOMBRE_ESPOSO"), QStringLiteral("Nombre cónyuge :"), d->NOMBRE_ESPOSO));
    capa->addWidget(d->NOMBRE_ESPOSO);
    d->FECHAS = Nuevo_Grid(capa, QStringLiteral("FECHAS"), QStringLiteral("lblFECHAS"), QStringLiteral("Fechas importantes :"));
}

void selCLIENTE::Limpia_Persona()
{
    // Omision gives an empty text when the company has no default for the column.
    Selecciona_Codigo(d->GENERO_PERSONA, d->Omision("GENERO_PERSONA"));
    Selecciona_Codigo(d->ESTADO_CIVIL, d->Omision("ESTADO_CIVIL"));
    Vacia_Fecha(d->FECHA_NACIMIENTO);
    Vacia_Fecha(d->FECHA_ANIVERSARIO);
    d->NOMBRE_ESPOSO->clear();
}

void selCLIENTE::Leer_FECHAS()
{
    // Clearing comes before the query, so a client without a personal row shows the defaults and
    // not the previous client's data.
    Limpia_Persona();
    Agrega_SQL(QStringLiteral("Select GENERO_PERSONA"));
    Agrega_SQL(QStringLiteral("     , ESTADO_CIVIL"));
    Agrega_SQL(QStringLiteral("     , FECHA_NACIMIENTO"));
    Agrega_SQL(QStringLiteral("     , FECHA_ANIVERSARIO"));
    Agrega_SQL(QStringLiteral("     , NOMBRE_ESPOSO"));
    Agrega_SQL(QStringLiteral("  From GN_CLIENTE_PERSONA"));
    // Fin() is checked before any Texto call because the row may not exist. Texto counts columns
    // from 1, in the order of the Select above.
    if (Abre_Consulta(d->Condicion()) && !Resultado_BD().Fin()) {
        Selecciona_Codigo(d->GENERO_PERSONA, Resultado_BD().Texto(1));
        Selecciona_Codigo(d->ESTADO_CIVIL, Resultado_BD().Texto(2));
        Asigna_Fecha(d->FECHA_NACIMIENTO, Resultado_BD().Texto(3));
        Asigna_Fecha(d->FECHA_ANIVERSARIO, Resultado_BD().Texto(4));
        d->NOMBRE_ESPOSO->setText(Resultado_BD().Texto(5));
    }
    // Going through 0 rows drops the old lines, and the single row added next is the blank one the
    // loop starts writing in.
    d->FECHAS->Asigna_MaxRows(0);
    d->FECHAS->Asigna_MaxRows(1);
    Agrega_SQL(QStringLiteral("Select FECHA_ESPECIAL"));
    Agrega_SQL(QStringLiteral("     , TIPO_EVENTO   "));
    Agrega_SQL(QStringLiteral("     , MOTIVO_ESPECIAL"));
    Agrega_SQL(QStringLiteral("  From GN_CLIENTE_FECHA"));
    Agrega_SQL(d->Condicion());
    if (!Abre_Consulta(QStringLiteral(" Order by FECHA_ESPECIAL"))) return;
    for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext()) {
        // The last row is the blank one. Each pass fills it and appends another, so two stored
        // dates give rows 1 and 2 filled and row 3 blank for typing.
        const int fila = d->FECHAS->MaxRows();
        // Only the first ten characters are parsed, which drops a time part: "2024-05-17 00:00:00"
        // is read as 2024-05-17 and then shown in the user's format.
        d->FECHAS->Asigna_Texto(1, fila, Formatea_Fecha_Usuario(QDate::fromString(Resultado_BD().Texto(1).left(10), Qt::ISODate)));
        Muestra_Codigo_Celda(d->FECHAS, Resultado_BD().Texto(2), 2, fila);
        d->FECHAS->Asigna_Texto(3, fila, Formatea_Campo(3));
        Agrega_Fila(d->FECHAS, true);
    }
}

bool selCLIENTE::Graba_FECHAS()
{
    if (Modo_Forma == 2) return true;
    for (int i = 1; i <= d->FECHAS->MaxRows(); ++i) {
        // The blank row kept at the end for typing is passed over here, before validation could
        // stop on it.
        if (Es_Fila_Vacia(d->FECHAS, i, true, 0, 0)) continue;
        // A true result means the row was refused, so the save ends before its insert. Columns 1
        // and 2, the date and the event type, are the ones listed; the reason in column 3 is not.
        if (Valida_Celdas(d->FECHAS, i, QStringLiteral("1,2,"), true, d->TABS, Persona, true)) return false;
        // Converted with the same flags as in Del_FECHAS, so both build the date literal alike.
        const QString f = Convierte_Texto_SQL(Codigo_Celda(d->FECHAS, 1, i), false, true);
        const QString t = Convierte_Texto_SQL(Codigo_Celda(d->FECHAS, 2, i));
        const QString m = Convierte_Texto_SQL(Codigo_Celda(d->FECHAS, 3, i));
        Agrega_SQL(QStringLiteral("Insert Into GN_CLIENTE_FECHA"));
        Agrega_SQL(QStringLiteral("     ( CODIGO_EMPRESA, CODIGO_CLIENTE, FECHA_ESPECIAL, TIPO_EVENTO, MOTIVO_ESPECIAL)"));
        Agrega_SQL(QStringLiteral("Values(") + Literal_Empresa() + QStringLiteral(", ") + d->Literal_Cliente() + QStringLiteral(", ") + f
                   + QStringLiteral(", ") + t + QStringLiteral(", ") + m + QStringLiteral(")"));
        // The date is part of the key: saving a date the client already has replaces its type and
        // reason instead of adding a row.
        Agrega_SQL(QStringLiteral("On Conflict (CODIGO_EMPRESA, CODIGO_CLIENTE, FECHA_ESPECIAL) Do Update"));
        if (!Ejecuta_SQL(QStringLiteral("   Set TIPO_EVENTO = Excluded.TIPO_EVENTO, MOTIVO_ESPECIAL = Excluded.MOTIVO_ESPECIAL"))) {
            // Puts the cursor on the date of the row that failed.
            Activa_Celda(d->FECHAS, i, 1);
            return false;
        }
    }
    // The personal row is written only while its tab is enabled; the special dates above are saved
    // either way. Persona is a tab index, so the page must stay at position 4 of TABS.
    if (d->TABS->isTabEnabled(Persona)) {
        // With nothing selected there is no code to extract, so an empty text is converted
        // instead.
        const QString g = Convierte_Texto_SQL(d->GENERO_PERSONA->currentIndex() < 0 ? QString() : Extrae_Codigo(d->GENERO_PERSONA));
        const QString e = Convierte_Texto_SQL(d->ESTADO_CIVIL->currentIndex() < 0 ? QString() : Extrae_Codigo(d->ESTADO_CIVIL));
        const QString s = Convierte_Texto_SQL(d->NOMBRE_ESPOSO);
        Agrega_SQL(QStringLiteral("Insert Into GN_CLIENTE_PERSONA(CODIGO_EMPRESA, CODIGO_CLIENTE, GENERO_PERSONA, ESTADO_CIVIL, "
                                  "FECHA_NACIMIENTO, FECHA_ANIVERSARIO, NOMBRE_ESPOSO)"));
        Agrega_SQL(QStringLiteral("Values (") + Literal_Empresa() + QStringLiteral(", ") + d->Literal_Cliente() + QStringLiteral(", ")
                   + g + QStringLiteral(", ") + e + QStringLiteral(", ") + Literal_Fecha(d->FECHA_NACIMIENTO) + QStringLiteral(", ")
                   + Literal_Fecha(d->FECHA_ANIVERSARIO) + QStringLiteral(", ") + s + QStringLiteral(")"));
        Agrega_SQL(QStringLiteral("On Conflict (CODIGO_EMPRESA, CODIGO_CLIENTE) Do Update"));
        Agrega_SQL(QStringLiteral("   Set GENERO_PERSONA    = Excluded.GENERO_PERSONA"));
        Agrega_SQL(QStringLiteral("     , ESTADO_CIVIL      = Excluded.ESTADO_CIVIL"));
        Agrega_SQL(QStringLiteral("     , FECHA_NACIMIENTO  = Excluded.FECHA_NACIMIENTO"));
        Agrega_SQL(QStringLiteral("     , FECHA_ANIVERSARIO = Excluded.FECHA_ANIVERSARIO"));
        if (!Ejecuta_SQL(QStringLiteral("     , NOMBRE_ESPOSO     = Excluded.NOMBRE_ESPOSO"))) return false;
    }
    // Reached only when every statement succeeded; after a failure the grid keeps what the user
    // typed. The reload also puts the dates in order.
    Leer_FECHAS();
    return true;
}

bool selCLIENTE::Elimina_FECHAS()
{
    if (Modo_Forma != 2) return true;
    // The personal row is deleted only if the delete of the dates succeeded, and either failure
    // returns false.
    return Ejecuta_SQL(QStringLiteral("Delete From GN_CLIENTE_FECHA") + d->Condicion())
           && Ejecuta_SQL(QStringLiteral("Delete From GN_CLIENTE_PERSONA") + d->Condicion());
}

// Returns true when the date was deleted or there was nothing stored to delete, and false when the
// user declines or the delete fails.
bool selCLIENTE::Del_FECHAS()
{
    const QString fecha = d->FECHAS->Celda_Texto(1, d->FECHAS->ActiveRow()).trimmed();
    if (fecha.isEmpty()) return true;
    const QString w = QStringLiteral("     ") + d->Condicion() + QStringLiteral(" And FECHA_ESPECIAL = ")
                      + Convierte_Texto_SQL(fecha, false, true);
    // A line typed but not yet saved has no row in the table, so it needs neither question nor
    // delete.
    if (!Existen_Registros(QStringLiteral("Select 1 from GN_CLIENTE_FECHA ") + w)) return true;
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de eliminar la fecha: ") + fecha + QStringLiteral("?"), false) != Boton_Si)
        return false;
    return Ejecuta_SQL(QStringLiteral("Delete From GN_CLIENTE_FECHA ") + w);
}
