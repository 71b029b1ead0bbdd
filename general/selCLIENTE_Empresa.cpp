// The client form's Inf. Empresa tab: a firm's contacts.
#include "general/selCLIENTE_Privado.h"

using namespace Forma_Cliente;

// The grid is created before its label because the label call receives it. The stretch that closes
// the row keeps label and icon to the left, and the grid takes the page's spare height.
void selCLIENTE::Crea_Empresa()
{
    QVBoxLayout* capa = Nueva_Pagina(d->TABS, QStringLiteral("Inf. Empresa"));
    {
        auto* fila = new QHBoxLayout;
        d->CONTACTOS = new Grid;
        d->CONTACTOS->setObjectName(QStringLiteral("CONTACTOS"));
        fila->addWidget(Nueva_Etiqueta(nullptr, QStringLiteral("lblCONTACTOS"), QStringLiteral("Contactos en la empresa :"), d->CONTACTOS));
        auto* tip = new QLabel;
        tip->setObjectName(QStringLiteral("Tip"));
        tip->setAccessibleName(QStringLiteral("Tip(0)"));
        tip->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(12, 12));
        tip->setToolTip(QStringLiteral("Click Derecho = prepara nuevo correo electrónico para contactos seleccionados."));
        fila->addWidget(tip);
        fila->addStretch();
        capa->addLayout(fila);
        capa->addWidget(d->CONTACTOS, 1);
    }
}

// Agrega_SQL gathers the statement piece by piece; Abre_Consulta adds the last piece and runs it.
// Field c goes to column c, so the Select order is the column order: moving EMAIL_CONTACTO from
// fourth place would break CONTACTOS_Correo, which reads column 4. If the query cannot be opened,
// one blank line remains.
void selCLIENTE::Leer_Contactos()
{
    d->CONTACTOS->Asigna_MaxRows(0);
    d->CONTACTOS->Asigna_MaxRows(1);
    Agrega_SQL(QStringLiteral("Select NOMBRE_CONTACTO"));
    Agrega_SQL(QStringLiteral("     , TELEFONO_CONTACTO"));
    Agrega_SQL(QStringLiteral("     , FAX_CONTACTO"));
    Agrega_SQL(QStringLiteral("     , EMAIL_CONTACTO"));
    Agrega_SQL(QStringLiteral("     , PUESTO_CONTACTO"));
    Agrega_SQL(QStringLiteral("  From GN_CLIENTE_EMPRESA"));
    Agrega_SQL(d->Condicion());
    // Grid line n is contact n.
    if (!Abre_Consulta(QStringLiteral(" Order by SEC_CONTACTO"))) return;
    for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext()) {
        const int fila = d->CONTACTOS->MaxRows();
        for (int c = 1; c <= 5; ++c) d->CONTACTOS->Asigna_Texto(c, fila, Formatea_Campo(c));
        Agrega_Fila(d->CONTACTOS, true);
    }
}

bool selCLIENTE::Graba_Contactos()
{
    if (Modo_Forma == 2) return true;
    // A disabled tab must leave the table alone: going on with an empty grid would keep n at 0,
    // and the final Delete would remove all the client's contacts.
    if (!d->TABS->isTabEnabled(Empresa_Tab)) return true;
    int n = 0;
    for (int i = 1; i <= d->CONTACTOS->MaxRows(); ++i) {
        if (Es_Fila_Vacia(d->CONTACTOS, i, true, 0, 0)) continue;
        // A true answer here means the line was refused, so the save stops.
        if (Valida_Celdas(d->CONTACTOS, i, QStringLiteral("1,"), true, d->TABS, Empresa_Tab, true)) return false;
        // Tested before the increment, so contact 32767 is accepted and the next non-blank line is
        // refused.
        if (n == 32767) {
            Muestra_Error(QStringLiteral("Un cliente puede tener como máximo 32767 contactos"));
            Activa_Celda(d->CONTACTOS, i, 1);
            return false;
        }
        ++n;
        QStringList c;
        for (int k = 1; k <= 5; ++k) c << Convierte_Texto_SQL(Codigo_Celda(d->CONTACTOS, k, i));
        Agrega_SQL(QStringLiteral("Insert Into GN_CLIENTE_EMPRESA(CODIGO_EMPRESA, CODIGO_CLIENTE, SEC_CONTACTO, NOMBRE_CONTACTO, "
                                  "TELEFONO_CONTACTO, FAX_CONTACTO, EMAIL_CONTACTO, PUESTO_CONTACTO)"));
        Agrega_SQL(QStringLiteral("Values (") + Literal_Empresa() + QStringLiteral(", ") + d->Literal_Cliente() + QStringLiteral(", ")
                   + QString::number(n) + QStringLiteral(", ") + c.join(QStringLiteral(", ")) + QStringLiteral(")"));
        // A number already stored is overwritten with the values of the row offered for insertion
        // (Excluded), so contacts can shift to other numbers without deleting them first.
        Agrega_SQL(QStringLiteral("On Conflict (CODIGO_EMPRESA, CODIGO_CLIENTE, SEC_CONTACTO) Do Update"));
        Agrega_SQL(QStringLiteral("   Set NOMBRE_CONTACTO   = Excluded.NOMBRE_CONTACTO"));
        Agrega_SQL(QStringLiteral("     , TELEFONO_CONTACTO = Excluded.TELEFONO_CONTACTO"));
        Agrega_SQL(QStringLiteral("     , FAX_CONTACTO      = Excluded.FAX_CONTACTO"));
        Agrega_SQL(QStringLiteral("     , EMAIL_CONTACTO    = Excluded.EMAIL_CONTACTO"));
        if (!Ejecuta_SQL(QStringLiteral("     , PUESTO_CONTACTO   = Excluded.PUESTO_CONTACTO"))) {
            Activa_Celda(d->CONTACTOS, i, -1);
            return false;
        }
    }
    // The stored contacts are exactly the grid's lines: numbers beyond them (blanked lines) go.
    if (!Ejecuta_SQL(QStringLiteral("Delete From GN_CLIENTE_EMPRESA") + d->Condicion() + QStringLiteral("   And SEC_CONTACTO > ")
                     + QString::number(n)))
        return false;
    // Reading back puts each contact on the line of its new number. Del_CONTACTO uses the line
    // number as SEC_CONTACTO, so skipped blank lines would otherwise leave the two out of step.
    Leer_Contactos();
    return true;
}

bool selCLIENTE::Elimina_Contactos()
{
    if (Modo_Forma != 2) return true;
    return Ejecuta_SQL(QStringLiteral("Delete From GN_CLIENTE_EMPRESA") + d->Condicion());
}

// True covers both a line that was not stored, which needs no question, and a record that was
// deleted; false means the user did not confirm or the statement failed.
bool selCLIENTE::Del_CONTACTO()
{
    const int s = d->CONTACTOS->ActiveRow();
    const QString w = d->Condicion() + QStringLiteral(" And SEC_CONTACTO   = ") + QString::number(s);
    if (!Existen_Registros(QStringLiteral("Select 1 from GN_CLIENTE_EMPRESA") + w)) return true;
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de eliminar el contacto: ") + QString::number(s) + QStringLiteral("?"), false)
        != Boton_Si)
        return false;
    return Ejecuta_SQL(QStringLiteral("Select GN_Elimina_Contacto_Cliente(p_codigo_empresa => ") + Literal_Empresa()
                       + QStringLiteral(", p_codigo_cliente => ") + d->Literal_Cliente() + QStringLiteral(", p_sec_contacto => ")
                       + QString::number(s) + QStringLiteral(")"));
}

void selCLIENTE::CONTACTOS_Correo()
{
    const Bloque b = d->CONTACTOS->Bloque_Seleccionado();
    const int desde = b.fila < 1 ? 1 : b.fila;
    const int hasta = b.fila2 < 1 ? d->CONTACTOS->MaxRows() : b.fila2;
    QStringList direcciones;
    for (int f = desde; f <= hasta && f <= d->CONTACTOS->MaxRows(); ++f) {
        const QString correo = d->CONTACTOS->Celda_Texto(4, f).trimmed();
        if (!correo.isEmpty()) direcciones << correo;
    }
    if (direcciones.isEmpty()) {
        Muestra_Error(QStringLiteral("No existen direcciones para preparar el correo electrónico, utilice otro(s) contactos que posean "
                                     "dirección electrónica"));
        return;
    }
    Abre_Documento(this, Direccion_Correo(direcciones));
}
