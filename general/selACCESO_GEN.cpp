/*
 * Shows and changes one right of GN_USUARIO at a time for the listed users. The chosen option's
 * text leads, through Opciones_Acceso, to a column name; Campo_Acceso makes that step both for
 * reading the marks (OPCION_Click) and for writing them (Botones_ButtonClick). The user list is
 * filled once, at the first show, and another option only changes its check boxes, so marks not
 * accepted before that are lost. SQL is gathered piece by piece with Agrega_SQL and run by the
 * call that receives the last piece, so no other statement may be started in between.
 */
#include "general/selACCESO_GEN.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

struct Opcion_Acceso {
    const char* titulo;   // item of OPCION: the caption of the right's check box in the users form
    const char* codigo;   // its first three letters in capitals
    const char* columna;  // the right's column of GN_USUARIO
};

// The order here is the order of the combo's items. The first three letters of each title must be
// unique, since they alone find the column: "Registro" and "Reimpresión" already share two, and
// only REG and REI tell PERMITE_OPE from PERMITE_IMP.
const Opcion_Acceso Opciones_Acceso[] = {
    {"Administración de catálogos", "ADM", "PERMITE_ADM"},
    {"Registro de documentos", "REG", "PERMITE_OPE"},
    {"Autorización de documentos", "AUT", "PERMITE_AUT"},
    {"Reimpresión de documentos", "REI", "PERMITE_IMP"},
    {"Visualización de costos en productos", "VIS", "PERMITE_COS"},
};

}  // namespace

// The widgets belong to their Qt parents, which delete them; these pointers only refer to them.
struct selACCESO_GEN::Privado {
    QLabel* lblOPCION = nullptr;
    QComboBox* OPCION = nullptr;
    QGroupBox* frmUSR = nullptr;
    ListaRegistros* USUARIO = nullptr;
    QPushButton* cmdMarca = nullptr;
    QPushButton* cmdDesmarca = nullptr;
    QToolBar* Botones = nullptr;
    // Set just before Form_Load runs, so a later show neither refills the list nor drops the
    // marks.
    bool cargada = false;
    bool descargada = false;
};

selACCESO_GEN::selACCESO_GEN(QWidget* parent) : QDialog(parent), d(std::make_unique<Privado>())
{
    setObjectName(QStringLiteral("selACCESO_GEN"));
    resize(Pixeles(5700), Pixeles(5400));
    auto* marco = new QVBoxLayout(this);

    d->lblOPCION = new QLabel(QStringLiteral("Opción permitida en sistema :"), this);
    d->lblOPCION->setObjectName(QStringLiteral("lblOPCION"));
    d->OPCION = new QComboBox(this);
    d->OPCION->setObjectName(QStringLiteral("OPCION"));
    d->lblOPCION->setBuddy(d->OPCION);
    marco->addWidget(d->lblOPCION);
    marco->addWidget(d->OPCION);

    d->frmUSR = new QGroupBox(QStringLiteral("       Usuarios del sistema"), this);
    d->frmUSR->setObjectName(QStringLiteral("frmUSR"));
    auto* usuarios = new QVBoxLayout(d->frmUSR);
    d->USUARIO = new ListaRegistros(d->frmUSR);
    d->USUARIO->setObjectName(QStringLiteral("USUARIO"));
    d->USUARIO->setAccessibleName(QStringLiteral("Usuarios del sistema"));
    usuarios->addWidget(d->USUARIO);
    auto* botones_lista = new QHBoxLayout;
    d->cmdMarca = new QPushButton(QStringLiteral("&Marcar todos"), d->frmUSR);
    d->cmdMarca->setObjectName(QStringLiteral("cmdMarca"));
    d->cmdDesmarca = new QPushButton(QStringLiteral("&Desmarcar todos"), d->frmUSR);
    d->cmdDesmarca->setObjectName(QStringLiteral("cmdDesmarca"));
    // Enter accepts the form; it must not press one of these instead.
    d->cmdMarca->setAutoDefault(false);
    d->cmdDesmarca->setAutoDefault(false);
    botones_lista->addWidget(d->cmdMarca);
    botones_lista->addWidget(d->cmdDesmarca);
    botones_lista->addStretch();
    usuarios->addLayout(botones_lista);
    marco->addWidget(d->frmUSR, 1);

    d->Botones = new QToolBar(this);
    d->Botones->setObjectName(QStringLiteral("Botones"));
    Agrega_Boton(d->Botones, QStringLiteral("Aceptar"), QStringLiteral("Acepta&r"));
    Agrega_Boton(d->Botones, QStringLiteral("Cancelar"), QStringLiteral("Cance&lar"));
    marco->addWidget(d->Botones, 0, Qt::AlignRight);

    // The activated signal comes only from the user's choice, not from setCurrentIndex, which is
    // why Form_Load calls OPCION_Click itself.
    connect(d->OPCION, &QComboBox::activated, this, [this] { OPCION_Click(); });
    connect(d->cmdMarca, &QPushButton::clicked, this, [this] { Marca_Usr(true); });
    connect(d->cmdDesmarca, &QPushButton::clicked, this, [this] { Marca_Usr(false); });
    connect(d->Botones, &QToolBar::actionTriggered, this, [this](QAction* a) { Botones_ButtonClick(Clave_Boton(a)); });
    Instala_Vista_Previa(this, [this](int& tecla, int shift) { Form_KeyDown(tecla, shift); });
}

// Defined here because unique_ptr needs the complete Privado to delete it, and the header only
// declares it.
selACCESO_GEN::~selACCESO_GEN() = default;

void selACCESO_GEN::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (!d->cargada) {
        d->cargada = true;
        Form_Load();
    }
}

void selACCESO_GEN::Form_Load()
{
    // Modify mode, so that Enter accepts; it is left so when the form closes.
    Modo_Forma = 3;
    Asigna_Imagenes(d->Botones, 24);
    // The rows must exist before OPCION_Click below, which can only check boxes of users already
    // listed.
    Llena_forma();
    {
        QSignalBlocker bloqueo(d->OPCION);
        d->OPCION->setCurrentIndex(0);
    }
    OPCION_Click();
    Asigna_Titulo(this, QStringLiteral("Usuarios por opción"));
    Restaura_Posicion(this, false, false);
    Restaura_Columnas(this, d->USUARIO);
}

void selACCESO_GEN::done(int resultado)
{
    Form_Unload();
    QDialog::done(resultado);
}

// Does its work once, and only for a form that was shown: without Form_Load no placement or widths
// were restored, so there is nothing of the user's to keep.
void selACCESO_GEN::Form_Unload()
{
    if (d->descargada || !d->cargada) return;
    d->descargada = true;
    Guarda_Posicion(this);
    Guarda_Columnas(this, d->USUARIO);
}

// Takes the first three letters of the option in capitals and looks them up: "Autorización de
// documentos" gives AUT and so PERMITE_AUT. Without a current item no code matches and the result
// is empty, on which both callers stop. The result goes into SQL as a column name, so it has to
// come from the table and not from typed text.
QString selACCESO_GEN::Campo_Acceso() const
{
    const QString codigo = d->OPCION->currentText().left(3).toUpper();
    for (const Opcion_Acceso& o : Opciones_Acceso)
        if (codigo == QLatin1String(o.codigo)) return QLatin1String(o.columna);
    return {};
}

void selACCESO_GEN::Llena_forma()
{
    {
        QSignalBlocker bloqueo(d->OPCION);
        d->OPCION->clear();
        for (const Opcion_Acceso& o : Opciones_Acceso) d->OPCION->addItem(QString::fromUtf8(o.titulo));
    }

    // USUARIO must stay the first column: the other methods take text(0) of a row as the user's
    // key.
    Agrega_SQL(QStringLiteral("SELECT USUARIO"));
    Agrega_SQL(QStringLiteral("     , rtrim(NOMBRES_USUARIO) || ' ' || rtrim(APELLIDOS_USUARIO)"));
    Agrega_SQL(QStringLiteral("  FROM GN_USUARIO"));
    // In key order, as the original server returned the rows of its keyed table.
    Llena_Lista_Marcable(d->USUARIO, {{QStringLiteral("Usuario"), 1395}, {QStringLiteral("Nombre"), 3585}},
                         QStringLiteral(" ORDER BY USUARIO"));
}

// Rows are numbered from 1 up to and including Total_Filas. Only the screen changes; the table is
// written on accepting.
void selACCESO_GEN::Marca_Usr(bool marca)
{
    for (int i = 1; i <= d->USUARIO->Total_Filas(); ++i)
        d->USUARIO->Item(i)->setCheckState(0, marca ? Qt::Checked : Qt::Unchecked);
}

void selACCESO_GEN::OPCION_Click()
{
    const QString campo = Campo_Acceso();
    // Cleared first, because the query below returns only the holders of the right; users with 0
    // or null get no row and must not keep the mark of the previous option.
    Marca_Usr(false);
    if (campo.isEmpty()) return;
    Agrega_SQL(QStringLiteral("SELECT USUARIO"));
    Agrega_SQL(QStringLiteral("  FROM GN_USUARIO"));
    if (!Abre_Consulta(QStringLiteral(" WHERE ") + campo + QStringLiteral(" = 1"))) return;
    for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext()) {
        const QString usuario = Formatea_Campo(1);
        for (int i = 1; i <= d->USUARIO->Total_Filas(); ++i) {
            ItemLista* item = d->USUARIO->Item(i);
            // A user created after the list was filled matches no row and is passed over.
            if (item->text(0) == usuario) {
                item->setCheckState(0, Qt::Checked);
                break;
            }
        }
    }
}

// Any key but "Cancelar" counts as accepting. Accepting writes the marks but leaves the form open,
// so another option can be handled next.
void selACCESO_GEN::Botones_ButtonClick(const QString& clave)
{
    if (clave == QLatin1String("Cancelar")) {
        reject();
        return;
    }
    const QString campo = Campo_Acceso();
    if (campo.isEmpty()) return;
    // Every listed user is written, changed or not; the first failure stops the rest and undoes
    // the users written before it.
    Transaccion transaccion;
    if (!transaccion.Abierta()) return;
    for (int i = 1; i <= d->USUARIO->Total_Filas(); ++i) {
        const ItemLista* item = d->USUARIO->Item(i);
        const bool marcado = item->checkState(0) == Qt::Checked;
        Agrega_SQL(QStringLiteral("UPDATE GN_USUARIO"));
        // With AUT chosen and the user unmarked the statement reads UPDATE GN_USUARIO SET
        // PERMITE_AUT = 0, followed by the user's WHERE.
        Agrega_SQL(QStringLiteral("   SET ") + campo + QStringLiteral(" = ") + (marcado ? QStringLiteral("1") : QStringLiteral("0")));
        if (!Ejecuta_SQL(QStringLiteral(" WHERE USUARIO = ") + Convierte_Texto_SQL(item->text(0)))) {
            // Undone before the message, so the transaction does not stay open while the user
            // reads it.
            transaccion.Deshace();
            Muestra_Error(QStringLiteral("No es posible actualizar la información del usuario: ") + item->text(0)
                          + QStringLiteral(", POR FAVOR INTENTE NUEVAMENTE."));
            return;
        }
    }
    transaccion.Confirma();
}

void selACCESO_GEN::Form_KeyDown(int& tecla, int shift)
{
    if (Es_Enter(tecla, shift, this)) {
        Botones_ButtonClick(QStringLiteral("Aceptar"));
        return;
    }
    if (Es_Escape(tecla, shift)) {
        tecla = 0;
        reject();
        return;
    }
    // R and L are the underlined letters of the two buttons' captions; a change of caption has to
    // be followed here.
    const QString letra = Traduce_Tecla_Alt(tecla, shift);
    if (letra == QLatin1String("R") || letra == QLatin1String("L")) {
        tecla = 0;
        Botones_ButtonClick(letra == QLatin1String("R") ? QStringLiteral("Aceptar") : QStringLiteral("Cancelar"));
    }
}
