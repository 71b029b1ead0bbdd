// The client form's Observaciones tab: the client's notes.
#include "general/selCLIENTE_Privado.h"

using namespace Forma_Cliente;

// Keeps one rich-text note per client, stored as HTML in GN_CLIENTE_OBS. Crea_Observaciones must
// run first, since the other methods use the editor it leaves in d. Leer_OBS fills that editor,
// while Graba_OBS and Elimina_OBS split the work by Modo_Forma: in mode 2 only the delete acts,
// otherwise only the save.
void selCLIENTE::Crea_Observaciones()
{
    QVBoxLayout* capa = Nueva_Pagina(d->TABS, QStringLiteral("Observaciones"));
    d->OBSERVACION_CLIENTE = new QTextEdit;
    d->OBSERVACION_CLIENTE->setObjectName(QStringLiteral("OBSERVACION_CLIENTE"));
    d->OBSERVACION_CLIENTE->setAcceptRichText(true);
    // Replaces the editor's standard menu with a signal, so a right click opens the font choice.
    d->OBSERVACION_CLIENTE->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(d->OBSERVACION_CLIENTE, &QWidget::customContextMenuRequested, this, [this] { OBSERVACION_CLIENTE_Fuente(); });
    capa->addWidget(Nueva_Etiqueta(nullptr, QStringLiteral("lblOBSERVACIONES"), QStringLiteral("Observaciones"), d->OBSERVACION_CLIENTE));
    capa->addWidget(d->OBSERVACION_CLIENTE, 1);
}

void selCLIENTE::Leer_OBS()
{
    d->OBSERVACION_CLIENTE->clear();
    Agrega_SQL(QStringLiteral("Select OBSERVACION_CLIENTE"));
    Agrega_SQL(QStringLiteral("  From GN_CLIENTE_OBS"));
    if (!Abre_Consulta(d->Condicion())) return;
    for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext()) d->OBSERVACION_CLIENTE->setHtml(Resultado_BD().Texto(1));
}

bool selCLIENTE::Graba_OBS()
{
    if (Modo_Forma == 2) return true;
    // Tested on the plain text because toHtml() returns markup even for an empty editor. A note of
    // spaces only therefore removes the stored row.
    if (d->OBSERVACION_CLIENTE->toPlainText().trimmed().isEmpty())
        return Ejecuta_SQL(QStringLiteral("Delete From GN_CLIENTE_OBS") + d->Condicion());
    const QString r = Convierte_Rich_SQL(d->OBSERVACION_CLIENTE->toHtml());
    Agrega_SQL(QStringLiteral("Insert Into GN_CLIENTE_OBS"));
    Agrega_SQL(QStringLiteral("     ( CODIGO_EMPRESA, CODIGO_CLIENTE, OBSERVACION_CLIENTE)"));
    Agrega_SQL(QStringLiteral("Values (") + Literal_Empresa() + QStringLiteral(", ") + d->Literal_Cliente() + QStringLiteral(", ") + r
               + QStringLiteral(")"));
    // The first save inserts; later ones hit the company and client key and overwrite the note.
    return Ejecuta_SQL(QStringLiteral("On Conflict (CODIGO_EMPRESA, CODIGO_CLIENTE) Do Update Set OBSERVACION_CLIENTE = Excluded.OBSERVACION_CLIENTE"));
}

bool selCLIENTE::Elimina_OBS()
{
    if (Modo_Forma != 2) return true;
    return Ejecuta_SQL(QStringLiteral("Delete From GN_CLIENTE_OBS") + d->Condicion());
}

void selCLIENTE::OBSERVACION_CLIENTE_Fuente()
{
    if (d->OBSERVACION_CLIENTE->isReadOnly()) return;
    Asigna_Fuente_Rich(d->OBSERVACION_CLIENTE, Banderas_Fuente, true);
}
