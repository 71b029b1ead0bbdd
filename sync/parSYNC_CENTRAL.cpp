/*
 * Shows one exchange mode's settings in a dialog and runs that mode, at a click or, when the
 * constructor gets a text, by a timer with no operator. Settings flow from storage into the
 * widgets through Datos_Modo, and back out through Privado::Ajustes to both the save and the run.
 * Modo_Proceso ties these together: it names the stored set being shown, saved and run, so it has
 * to be set before the fields are filled. A run validates, tidies the fields, saves them, calls
 * Ejecuta_Modo and then reports. An ending decided by the program passes through Termina_Programa,
 * whose recorded status main reads after construction or receives by signal.
 */
#include "sync/parSYNC_CENTRAL.h"

#include "frame/db/OpcionesPV.h"
#include "frame/ui/Dialogos.h"
#include "sync/Ajustes.h"
#include "sync/Bitacora.h"
#include "sync/Ejecucion.h"
#include "sync/Transporte.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QDesktopServices>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSysInfo>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <cstdio>

namespace {

const QString Texto_Parametro = QStringLiteral(
    "El parametro enviado debe ser 1, 2, 3 ó 4; NO podra ejecutar el programa con algún otro parametro");

// Design sizes are in twips.
int Px(int twips) { return qRound(twips / 15.0); }

// Hands the control back with its own type, so that creating, naming and storing it fit in one
// expression.
template <typename T>
T* Nombra(T* control, const QString& nombre)
{
    control->setObjectName(nombre);
    return control;
}

// A labelled text box, its caption above it in a grid's cell (spanning columnas): the label is the
// box's buddy, so the caption reaches it. ancho: the characters the box shows whole.
QLineEdit* Caja(QWidget* padre, QGridLayout* rejilla, int fila, int columna, int columnas, const QString& nombre,
                const QString& etiqueta, int ancho, QLabel** lbl = nullptr)
{
    // The label's object name derives from the box's: the box PATH_COPY gets the label
    // lblPATH_COPY.
    auto* l = Nombra(new QLabel(etiqueta, padre), QStringLiteral("lbl") + nombre);
    auto* caja = Nombra(new QLineEdit(padre), nombre);
    caja->setFrame(false);
    caja->setAccessibleName(etiqueta);
    // Measured in the font the box has at this moment, inherited from the dialog. The constructor
    // therefore sets the dialog's font before it builds any box; set later, the widths would
    // belong to another font.
    caja->setMinimumWidth(caja->fontMetrics().horizontalAdvance(QString(ancho, QLatin1Char('n'))));
    l->setBuddy(caja);
    // Each box takes two grid rows, its caption in fila and the field in fila + 1. Callers step
    // their rows by two: a box at row 3 fills 3 and 4, and the next one starts at 5.
    rejilla->addWidget(l, fila, columna, 1, columnas);
    rejilla->addWidget(caja, fila + 1, columna, 1, columnas);
    if (lbl) *lbl = l;
    return caja;
}

// A Caja of one column and 12 characters that hides what is typed. Only the display is masked:
// text() still returns the password itself, which Ajustes and Valida_Par read.
QLineEdit* Caja_Clave(QWidget* padre, QGridLayout* rejilla, int fila, int columna, const QString& nombre)
{
    QLineEdit* caja = Caja(padre, rejilla, fila, columna, 1, nombre, QStringLiteral("Contraseña :"), 12);
    caja->setEchoMode(QLineEdit::Password);
    QFont fuente(QStringLiteral("Tahoma"));
    fuente.setPointSizeF(8.25);
    fuente.setBold(true);
    caja->setFont(fuente);
    return caja;
}

// The wait cursor for a run's length, also when a job throws.
class Espera_Corrida {
public:
    // Override cursors form a stack, so each one set needs exactly one restore. Copying is deleted
    // because a second destructor would take away a cursor this object never set.
    Espera_Corrida() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~Espera_Corrida() { QApplication::restoreOverrideCursor(); }
    Espera_Corrida(const Espera_Corrida&) = delete;
    Espera_Corrida& operator=(const Espera_Corrida&) = delete;
};

// Giving the frame to the constructor installs the grid as its layout, so callers only add to it,
// and the frame owns it.
QGridLayout* Rejilla(QGroupBox* marco)
{
    auto* rejilla = new QGridLayout(marco);
    rejilla->setVerticalSpacing(1);
    rejilla->setContentsMargins(6, 4, 6, 6);
    return rejilla;
}

}  // namespace

// For example "caja3.tienda.local" becomes "CAJA3". The run receives this as its machine name.
QString GetPcName()
{
    // A computer's own name, as Windows gives it: without its domain and in capitals.
    return QSysInfo::machineHostName().trimmed().section(QLatin1Char('.'), 0, 0).toUpper();
}

// Returns the mode, 1 to 4, or 0 when the text names none. The constructor treats 0 as an invalid
// parameter and ends the program.
int Modo_Linea_Comandos(const QString& linea)
{
    // Read as a number is read from the start of a text: blanks skipped, up to the first
    // character that cannot continue it ("4abc" is 4, "abc" nothing).
    static const QRegularExpression inicio(QStringLiteral(R"(^[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?)"));
    QString texto = linea;
    // Blanks go from the whole text, not just its start: "1 2" turns into "12", which is no mode
    // and gives 0.
    texto.remove(QLatin1Char(' ')).remove(QLatin1Char('\t'));
    const auto m = inicio.match(texto);
    if (!m.hasMatch()) return 0;
    bool numero = false;
    const double valor = m.captured(0).toDouble(&numero);
    // The pattern can match a number too large for a double, such as "1e999"; the conversion then
    // reports failure.
    if (!numero) return 0;
    // Compared without rounding: "2.0" and "2e0" both equal 2 and are accepted, while "2.5" equals
    // none of the four and falls through to 0.
    for (int modo = 1; modo <= 4; ++modo)
        if (valor == modo) return modo;
    return 0;
}

// State and widgets of the dialog. The widget pointers do not own anything: their Qt parents
// delete them, after this struct is already gone, so nothing here may delete a widget.
struct parSYNC_CENTRAL::Privado {
    // Stays within 1 to 4, also after an invalid parameter, because it indexes MODO and selects
    // the stored settings.
    int Modo_Proceso = 1;
    // Decided once in the constructor from the argument text. It turns message boxes into standard
    // error output and makes every run end the program.
    bool desatendido = false;
    // Set by Termina_Programa alone. It tells an ending with a status from a window closed by
    // hand.
    bool terminado = false;
    int estado = Exito;
    QString Archivo_Bitacora;

    QGroupBox* frmOPCION_SYNC = nullptr;
    // Slot 0 stays null so that the index, the button's id in grupo_modo and the mode are the same
    // number.
    QRadioButton* MODO[5] = {};
    QButtonGroup* grupo_modo = nullptr;
    QGroupBox* frmCENTRAL = nullptr;
    QLineEdit* SRV_NAME = nullptr;
    QLineEdit* USR_NAME = nullptr;
    QLineEdit* PWD = nullptr;
    QLineEdit* DSN = nullptr;
    QLineEdit* DB_NAME = nullptr;
    QGroupBox* frmREFERENCIAS = nullptr;
    QCheckBox* DIAL_UP = nullptr;
    QPushButton* cmdTest = nullptr;
    QLineEdit* DIAL_UP_MARCA = nullptr;
    QLineEdit* DIAL_UP_CUELGA = nullptr;
    QLabel* lblPATH_COPY = nullptr;
    QLineEdit* PATH_COPY = nullptr;
    QLineEdit* PATH_REF = nullptr;
    QGroupBox* frmFTP = nullptr;
    QCheckBox* Copia_FTP = nullptr;
    QCheckBox* FTP_PASIVO = nullptr;
    QCheckBox* FTP_TLS = nullptr;
    QLineEdit* FTP_CA = nullptr;
    QLineEdit* DOMINIO = nullptr;
    QLineEdit* USR_FTP = nullptr;
    QLineEdit* PWD_FTP = nullptr;
    QLineEdit* SUBDIR_FTP = nullptr;
    QCheckBox* BITACORA = nullptr;
    QCheckBox* ACT_DIR = nullptr;
    QGroupBox* frmESPECIAL = nullptr;
    QCheckBox* HFF = nullptr;
    QCheckBox* RIF = nullptr;
    QCheckBox* SNC = nullptr;
    QCheckBox* ULT = nullptr;
    QProgressBar* Progreso = nullptr;
    QPushButton* cmdEXPORTA = nullptr;
    QTimer* Auto_run = nullptr;

    // Takes the widgets as they stand, enabled or not, so a field emptied by Datos_Modo or
    // Copia_FTP_Click is saved and run as empty. The log switch and the two dial-up commands are
    // not part of it; Graba_Par stores them apart.
    AjustesModo Ajustes() const
    {
        AjustesModo a;
        a.SRV_NAME = SRV_NAME->text();
        a.USR_NAME = USR_NAME->text();
        a.PWD = PWD->text();
        a.DB_NAME = DB_NAME->text();
        a.DSN = DSN->text();
        a.PATH_COPY = PATH_COPY->text();
        a.DIAL_UP = DIAL_UP->isChecked();
        a.PATH_REF = PATH_REF->text();
        a.ACT_DIR = ACT_DIR->isChecked();
        a.Copia_FTP = Copia_FTP->isChecked();
        a.DOMINIO = DOMINIO->text();
        a.USR_FTP = USR_FTP->text();
        a.PWD_FTP = PWD_FTP->text();
        a.SUBDIR_FTP = SUBDIR_FTP->text();
        a.FTP_PASIVO = FTP_PASIVO->isChecked();
        a.FTP_TLS = FTP_TLS->isChecked();
        a.FTP_CA = FTP_CA->text();
        return a;
    }
};

// Builds every widget first and selects the mode last, because Datos_Modo writes to nearly all of
// them. With an invalid parameter it returns early, already terminated, with no settings loaded
// and the timer not started.
parSYNC_CENTRAL::parSYNC_CENTRAL(const QString& linea, const QString& carpeta_programa, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , d(std::make_unique<Privado>())
{
    setObjectName(QStringLiteral("parSYNC_CENTRAL"));
    setWindowTitle(QStringLiteral("Exportación / Importación de datos"));
    // The design's small face; the layouts give each caption the room it takes in it.
    QFont letra = font();
    letra.setPointSizeF(7.5);
    setFont(letra);

    d->frmOPCION_SYNC = Nombra(new QGroupBox(QStringLiteral("Seleccione la modalidad en que sincronizara la información"), this),
                               QStringLiteral("frmOPCION_SYNC"));
    auto* modos = new QVBoxLayout(d->frmOPCION_SYNC);
    modos->setSpacing(1);
    d->grupo_modo = new QButtonGroup(this);
    for (int k = 1; k <= 4; ++k) {
        d->MODO[k] = Nombra(new QRadioButton(Titulo_Modo(k), d->frmOPCION_SYNC), QStringLiteral("MODO_%1").arg(k));
        modos->addWidget(d->MODO[k]);
        d->grupo_modo->addButton(d->MODO[k], k);
    }
    // idClicked answers the operator's clicks and not setChecked, so code that checks a button
    // must call MODO_Click itself, as the start-up below does.
    connect(d->grupo_modo, &QButtonGroup::idClicked, this, [this](int k) { MODO_Click(k); });

    d->frmCENTRAL = Nombra(new QGroupBox(QStringLiteral("Información del SERVIDOR"), this), QStringLiteral("frmCENTRAL"));
    QGridLayout* central = Rejilla(d->frmCENTRAL);
    d->SRV_NAME = Caja(d->frmCENTRAL, central, 0, 0, 1, QStringLiteral("SRV_NAME"), QStringLiteral("Nombre servidor :"), 14);
    // Room for a login such as the exchange's or an administrator's.
    d->USR_NAME = Caja(d->frmCENTRAL, central, 0, 1, 1, QStringLiteral("USR_NAME"), QStringLiteral("Usuario :"), 16);
    d->PWD = Caja_Clave(d->frmCENTRAL, central, 0, 2, QStringLiteral("PWD"));
    d->DSN = Caja(d->frmCENTRAL, central, 2, 0, 1, QStringLiteral("DSN"), QStringLiteral("DSN :"), 14);
    d->DB_NAME = Caja(d->frmCENTRAL, central, 2, 1, 2, QStringLiteral("DB_NAME"), QStringLiteral("Base de datos :"), 16);

    d->frmREFERENCIAS = Nombra(new QGroupBox(QStringLiteral("Información de referencia "), this), QStringLiteral("frmREFERENCIAS"));
    QGridLayout* referencias = Rejilla(d->frmREFERENCIAS);
    d->DIAL_UP = Nombra(new QCheckBox(QStringLiteral("Marcar Dial-Up Default"), d->frmREFERENCIAS), QStringLiteral("DIAL_UP"));
    d->cmdTest = Nombra(new QPushButton(QStringLiteral("Test"), d->frmREFERENCIAS), QStringLiteral("cmdTest"));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(6.75);
    d->cmdTest->setFont(arial);
    d->cmdTest->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(d->cmdTest, &QPushButton::clicked, this, [this] { cmdTest_Click(); });
    referencias->addWidget(d->DIAL_UP, 0, 0);
    referencias->addWidget(d->cmdTest, 0, 1, Qt::AlignLeft);
    // This platform has no default dial-up connection: the connect and hang-up commands get a row
    // of their own under the dial-up box.
    d->DIAL_UP_MARCA =
        Caja(d->frmREFERENCIAS, referencias, 1, 0, 1, QStringLiteral("DIAL_UP_MARCA"), QStringLiteral("Orden para marcar :"), 14);
    d->DIAL_UP_CUELGA =
        Caja(d->frmREFERENCIAS, referencias, 1, 1, 1, QStringLiteral("DIAL_UP_CUELGA"), QStringLiteral("Orden para colgar :"), 14);
    // The label is kept as well, because Datos_Modo rewrites its caption for each mode.
    d->PATH_COPY = Caja(d->frmREFERENCIAS, referencias, 3, 0, 2, QStringLiteral("PATH_COPY"), QStringLiteral("Directorio para copia  :"),
                        28, &d->lblPATH_COPY);
    d->PATH_REF =
        Caja(d->frmREFERENCIAS, referencias, 5, 0, 2, QStringLiteral("PATH_REF"), QStringLiteral("Directorio para proceso :"), 28);

    d->frmFTP = Nombra(new QGroupBox(this), QStringLiteral("frmFTP"));
    QGridLayout* ftp = Rejilla(d->frmFTP);
    d->Copia_FTP = Nombra(new QCheckBox(QStringLiteral("Copia datos a Internet"), d->frmFTP), QStringLiteral("Copia_FTP"));
    // clicked is not emitted by setChecked. Datos_Modo therefore calls Copia_FTP_Click and
    // FTP_TLS_Click by hand after it fills the boxes.
    connect(d->Copia_FTP, &QCheckBox::clicked, this, [this] { Copia_FTP_Click(); });
    // Passive transfers, for servers behind a firewall; active ones otherwise.
    d->FTP_PASIVO = Nombra(new QCheckBox(QStringLiteral("FTP pasivo"), d->frmFTP), QStringLiteral("FTP_PASIVO"));
    ftp->addWidget(d->Copia_FTP, 0, 0);
    ftp->addWidget(d->FTP_PASIVO, 0, 1);
    d->DOMINIO =
        Caja(d->frmFTP, ftp, 1, 0, 2, QStringLiteral("DOMINIO"), QStringLiteral("Dominio para transferencia (FTP Permitido) :"), 28);
    d->USR_FTP = Caja(d->frmFTP, ftp, 3, 0, 1, QStringLiteral("USR_FTP"), QStringLiteral("Usuario FTP :"), 14);
    d->PWD_FTP = Caja_Clave(d->frmFTP, ftp, 3, 1, QStringLiteral("PWD_FTP"));
    d->SUBDIR_FTP = Caja(d->frmFTP, ftp, 5, 0, 2, QStringLiteral("SUBDIR_FTP"), QStringLiteral("Sub-directorio en dominio :"), 28);
    // The login and the files travel encrypted, to a server whose certificate this computer trusts:
    // the system's authorities, or the one whose certificate is named here.
    d->FTP_TLS = Nombra(new QCheckBox(QStringLiteral("FTP seguro (TLS)"), d->frmFTP), QStringLiteral("FTP_TLS"));
    connect(d->FTP_TLS, &QCheckBox::clicked, this, [this] { FTP_TLS_Click(); });
    ftp->addWidget(d->FTP_TLS, 7, 0, 1, 2);
    d->FTP_CA =
        Caja(d->frmFTP, ftp, 8, 0, 2, QStringLiteral("FTP_CA"), QStringLiteral("Certificado CA (vacío: los del sistema) :"), 28);
    for (QGridLayout* rejilla : {central, referencias, ftp})
        for (int c = 0; c < rejilla->columnCount(); ++c) rejilla->setColumnStretch(c, 1);

    d->BITACORA = Nombra(new QCheckBox(QStringLiteral("Bitácora"), this), QStringLiteral("BITACORA"));
    d->ACT_DIR = Nombra(new QCheckBox(QStringLiteral("Activa Dir"), this), QStringLiteral("ACT_DIR"));

    d->frmESPECIAL = Nombra(new QGroupBox(QStringLiteral("&Especial"), this), QStringLiteral("frmESPECIAL"));
    auto* especiales = new QVBoxLayout(d->frmESPECIAL);
    especiales->setSpacing(1);
    // Takes the pointer by reference so that it fills the member of Privado passed in. The inner
    // handler copies opcion, since the parameter is gone by the time a click arrives.
    const auto interruptor = [this, especiales](QCheckBox*& caja, const QString& nombre, Opcion_PV opcion) {
        caja = Nombra(new QCheckBox(nombre, d->frmESPECIAL), nombre);
        especiales->addWidget(caja);
        // Each click is written at once, where KVL_PV reads it.
        connect(caja, &QCheckBox::clicked, this, [opcion](bool marcado) { Guarda_Opcion_PV(opcion, marcado); });
    };
    interruptor(d->HFF, QStringLiteral("HFF"), Opcion_PV::HFF);
    interruptor(d->RIF, QStringLiteral("RIF"), Opcion_PV::RIF);
    interruptor(d->SNC, QStringLiteral("SNC"), Opcion_PV::SNC);
    interruptor(d->ULT, QStringLiteral("ULT"), Opcion_PV::ULT);
    // Needed because the frame starts hidden. It works one way: the shortcut shows the frame and
    // nothing here hides it again.
    auto* especial = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_E), this);
    especial->setContext(Qt::WindowShortcut);
    connect(especial, &QShortcut::activated, this, [this] { d->frmESPECIAL->show(); });

    d->Progreso = Nombra(new QProgressBar(this), QStringLiteral("Progreso"));
    d->Progreso->setOrientation(Qt::Vertical);
    d->Progreso->setTextVisible(false);

    d->cmdEXPORTA = Nombra(new QPushButton(QStringLiteral("Procesar"), this), QStringLiteral("cmdEXPORTA"));
    d->cmdEXPORTA->setMinimumHeight(Px(765));
    connect(d->cmdEXPORTA, &QPushButton::clicked, this, [this] { cmdEXPORTA_Click(); });

    // The frames one under another; the logging boxes, the special switches, the progress and the
    // command beside them. The hidden switches and progress keep their room: the window does not
    // change size when they show.
    auto* capa = new QHBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    // Holds the window at the size its layout asks for, so the operator cannot resize it.
    capa->setSizeConstraint(QLayout::SetFixedSize);
    auto* izquierda = new QVBoxLayout;
    for (QGroupBox* marco : {d->frmOPCION_SYNC, d->frmCENTRAL, d->frmREFERENCIAS, d->frmFTP}) izquierda->addWidget(marco);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(d->BITACORA);
    derecha->addWidget(d->ACT_DIR);
    derecha->addWidget(d->frmESPECIAL);
    derecha->addWidget(d->Progreso, 1, Qt::AlignRight);
    derecha->addWidget(d->cmdEXPORTA);
    capa->addLayout(izquierda, 1);
    capa->addLayout(derecha);
    for (QWidget* w : {static_cast<QWidget*>(d->frmESPECIAL), static_cast<QWidget*>(d->Progreso)}) {
        QSizePolicy politica = w->sizePolicy();
        politica.setRetainSizeWhenHidden(true);
        w->setSizePolicy(politica);
        w->hide();
    }
    // Laid out at once, shown or not: the frames' fields have their places from the start.
    capa->activate();
    // Every group box in the dialog must have a layout by now; one added without it would be a
    // null pointer here.
    for (QGroupBox* marco : findChildren<QGroupBox*>()) marco->layout()->activate();

    d->Auto_run = new QTimer(this);
    d->Auto_run->setObjectName(QStringLiteral("Auto_run"));
    // An unattended run starts two seconds after the constructor, and only once the event loop
    // runs. That leaves main time to connect Termina before the run can emit it.
    d->Auto_run->setInterval(2000);
    d->Auto_run->setSingleShot(true);
    connect(d->Auto_run, &QTimer::timeout, this, [this] { Auto_run_Timer(); });

    // Start-up.
    d->Archivo_Bitacora = Nombre_Bitacora(carpeta_programa.isEmpty() ? QCoreApplication::applicationDirPath()
                                                                      : carpeta_programa);
    // Any text that is not blank makes the run unattended, even one that names no mode: "abc" is
    // refused without a box, while "  " opens the window for an operator.
    d->desatendido = !linea.trimmed().isEmpty();
    if (!d->desatendido) {
        d->Modo_Proceso = 1;
        // setChecked does not emit clicked, so loading the switches does not write them back.
        for (auto [caja, opcion] : {std::pair{d->HFF, Opcion_PV::HFF}, std::pair{d->RIF, Opcion_PV::RIF},
                                    std::pair{d->SNC, Opcion_PV::SNC}, std::pair{d->ULT, Opcion_PV::ULT}})
            caja->setChecked(Lee_Opcion_PV(opcion));
    } else {
        d->Modo_Proceso = Modo_Linea_Comandos(linea);
        if (d->Modo_Proceso == 0) {
            Muestra_Error(QStringLiteral("ERROR"), Texto_Parametro);
            d->Modo_Proceso = 1;
            // Nobody is connected to Termina while the constructor runs. main learns of this
            // ending by asking Terminado right after construction.
            Termina_Programa(Parametro_Invalido);
            return;
        }
    }
    d->MODO[d->Modo_Proceso]->setChecked(true);
    // Called explicitly because checking the button above does not trigger it; without it the
    // fields would stay empty.
    MODO_Click(d->Modo_Proceso);
    // Disabling a frame disables everything inside it, whatever Datos_Modo enabled a moment ago.
    // ACT_DIR lies outside the frames and is missing here because Datos_Modo already accounts for
    // unattended runs.
    for (QWidget* w : std::initializer_list<QWidget*>{d->frmOPCION_SYNC, d->frmCENTRAL, d->frmREFERENCIAS, d->frmFTP,
                                                      d->frmESPECIAL, d->cmdEXPORTA, d->BITACORA})
        w->setEnabled(!d->desatendido);
    if (d->desatendido) d->Auto_run->start();
}

// Defined here, where Privado is complete, because the unique_ptr that holds it needs the full
// type to delete it.
parSYNC_CENTRAL::~parSYNC_CENTRAL() = default;

int parSYNC_CENTRAL::Modo_Proceso() const { return d->Modo_Proceso; }

bool parSYNC_CENTRAL::Desatendido() const { return d->desatendido; }

QString parSYNC_CENTRAL::Archivo_Bitacora() const { return d->Archivo_Bitacora; }

// main asks twice: after construction, to leave without showing the window, and when the dialog
// finishes, to tell whether a status was already given.
bool parSYNC_CENTRAL::Terminado() const { return d->terminado; }

int parSYNC_CENTRAL::Estado_Salida() const { return d->estado; }

// The mode changes first, since Datos_Modo reads the stored set of the current mode. Edits of the
// previous mode that no run has saved are lost.
void parSYNC_CENTRAL::MODO_Click(int indice)
{
    d->Modo_Proceso = indice;
    Datos_Modo();
}

// Fills the fields from the stored settings of the current mode and enables those it uses: the DSN
// in modes 1 and 2, the copy folder in modes 2 and 3.
void parSYNC_CENTRAL::Datos_Modo()
{
    const int modo = d->Modo_Proceso;
    const bool con_dsn = modo == 1 || modo == 2;
    const bool con_copia = modo == 2 || modo == 3;
    d->DSN->setEnabled(con_dsn);
    d->PATH_COPY->setEnabled(con_copia);
    d->ACT_DIR->setEnabled(con_copia && !d->desatendido);

    const AjustesModo a = Lee_Ajustes(modo);
    d->SRV_NAME->setText(a.SRV_NAME);
    d->USR_NAME->setText(a.USR_NAME);
    d->PWD->setText(a.PWD);
    d->DB_NAME->setText(a.DB_NAME);
    d->DSN->setText(a.DSN);
    d->PATH_COPY->setText(a.PATH_COPY);
    d->DIAL_UP->setChecked(a.DIAL_UP);
    d->PATH_REF->setText(a.PATH_REF);
    d->ACT_DIR->setChecked(a.ACT_DIR);
    d->Copia_FTP->setChecked(a.Copia_FTP);
    // The click behaviour runs before the stored FTP texts are shown, so they show also when disabled.
    Copia_FTP_Click();
    d->DOMINIO->setText(a.DOMINIO);
    d->USR_FTP->setText(a.USR_FTP);
    d->PWD_FTP->setText(a.PWD_FTP);
    d->SUBDIR_FTP->setText(a.SUBDIR_FTP);
    d->FTP_PASIVO->setChecked(a.FTP_PASIVO);
    d->FTP_TLS->setChecked(a.FTP_TLS);
    d->FTP_CA->setText(a.FTP_CA);
    // Repeated although Copia_FTP_Click already called it: that call saw the TLS box of the
    // previous mode, before the stored value was set.
    FTP_TLS_Click();
    // The log switch and the dial-up commands are read without a mode: the four modes share them.
    d->BITACORA->setChecked(Lee_Bitacora_Activa());
    d->DIAL_UP_MARCA->setText(Lee_Texto_Orden_Marcado());
    d->DIAL_UP_CUELGA->setText(Lee_Texto_Orden_Colgado());

    // Cleared after loading, so a value stored for a mode that does not use it is neither shown
    // nor run, and the next save writes it empty.
    if (!con_dsn) d->DSN->clear();
    if (!con_copia) d->PATH_COPY->clear();
    QString origen;
    if (modo == 2) origen = QStringLiteral("(ORIGEN)");
    if (modo == 3) origen = QStringLiteral("(DESTINO)");
    d->lblPATH_COPY->setText(QStringLiteral("Directorio para copia ") + origen + QStringLiteral(" :"));
}

// Switching FTP off erases the four texts, and switching it on again leaves them empty. The stored
// ones come back only through Datos_Modo, as long as no run has saved the empty ones.
void parSYNC_CENTRAL::Copia_FTP_Click()
{
    const bool ftp = d->Copia_FTP->isChecked();
    for (QLineEdit* caja : {d->DOMINIO, d->USR_FTP, d->PWD_FTP, d->SUBDIR_FTP}) {
        if (!ftp) caja->clear();
        caja->setEnabled(ftp);
    }
    d->FTP_TLS->setEnabled(ftp);
    FTP_TLS_Click();
}

// Only enables and disables. The passive mark and the certificate path keep their values while
// disabled, and are saved with the rest.
void parSYNC_CENTRAL::FTP_TLS_Click()
{
    // Over TLS transfers are always passive; the authority applies only to TLS.
    const bool ftp = d->Copia_FTP->isChecked();
    const bool tls = d->FTP_TLS->isChecked();
    d->FTP_PASIVO->setEnabled(ftp && !tls);
    d->FTP_CA->setEnabled(ftp && tls);
}

// Checks the FTP fields alone, and only when the FTP copy is on. It stops at the first field that
// fails, so the operator gets one message at a time, with the focus on that field.
bool parSYNC_CENTRAL::Valida_Par()
{
    if (!d->Copia_FTP->isChecked()) return true;
    QLineEdit* campo = nullptr;
    QString texto;
    if (d->DOMINIO->text().trimmed().isEmpty()) {
        campo = d->DOMINIO;
        texto = QStringLiteral("Para copia a través de FTP debe indicar el dominio");
    } else if (d->USR_FTP->text().trimmed().isEmpty()) {
        campo = d->USR_FTP;
        texto = QStringLiteral("Para copia a través de FTP debe indicar el usuario");
    } else if (d->PWD_FTP->text().trimmed().isEmpty()) {
        campo = d->PWD_FTP;
        texto = QStringLiteral("Para copia a través de FTP debe indicar la contraseña del usuario");
    } else if (!d->SUBDIR_FTP->text().trimmed().isEmpty() && !d->SUBDIR_FTP->text().endsWith(QLatin1Char(','))) {
        campo = d->SUBDIR_FTP;
        texto = QStringLiteral("El o los subdirectorios deben finalizar con coma (,) para identificarlos correctamente");
    } else {
        return true;
    }
    Muestra_Error(QStringLiteral("ERROR DE PARAMETRO"), texto);
    // In an unattended run the frame is disabled and its fields with it, so the focus is left
    // alone.
    if (campo->isEnabled()) campo->setFocus();
    return false;
}

// Saves under the current mode what the widgets hold. A failure to store the settings is shown but
// does not stop the caller, which goes on to the run.
void parSYNC_CENTRAL::Graba_Par()
{
    QString error;
    if (!Graba_Ajustes(d->Modo_Proceso, d->Ajustes(), &error)) Muestra_Error(QStringLiteral("ERROR"), error);
    Graba_Bitacora_Activa(d->BITACORA->isChecked());
    Graba_Ordenes_Dial_Up(d->DIAL_UP_MARCA->text(), d->DIAL_UP_CUELGA->text());
}

// The one path of every run: the button and the timer both end here. Everything is read from the
// widgets, so what is saved and what is run are the same values.
void parSYNC_CENTRAL::cmdEXPORTA_Click()
{
    if (!Valida_Par()) {
        // A run without an operator never waits: the refusal is its outcome.
        if (d->desatendido) Termina_Programa(Fallo);
        return;
    }
    // The tidied texts are written back into the boxes before Graba_Par and Ajustes read them, so
    // both get the same form.
    for (QLineEdit* carpeta : {d->PATH_COPY, d->PATH_REF}) carpeta->setText(Normaliza_Carpeta(carpeta->text()));
    for (QLineEdit* caja : {d->SRV_NAME, d->USR_NAME, d->PWD, d->DB_NAME}) caja->setText(caja->text().trimmed());
    Graba_Par();
    d->Progreso->show();

    ParametrosEjecucion p;
    p.modo = d->Modo_Proceso;
    p.ajustes = d->Ajustes();
    p.nombre_maquina = GetPcName();
    p.archivo_bitacora = d->Archivo_Bitacora;
    // The switch is taken once: it may be changed while the transport lets events run.
    p.bitacora = d->BITACORA->isChecked();
    // Left empty in an unattended run, so no folder window opens where nobody would close it.
    if (!d->desatendido)
        p.abre_carpeta = [](const QString& carpeta) { QDesktopServices::openUrl(QUrl::fromLocalFile(carpeta)); };
    // Declared outside the block because it outlives the wait cursor, which must be gone before a
    // result box opens.
    ResultadoEjecucion r;
    {
        // The run keeps the window busy until it returns: the operator sees that it works.
        const Espera_Corrida espera;
        // The range goes first: a progress bar ignores a value outside its current range. repaint
        // draws at once, since the event loop may not run again until Ejecuta_Modo returns.
        r = Ejecuta_Modo(p, [this](int minimo, int maximo, int valor) {
            d->Progreso->setRange(minimo, maximo);
            d->Progreso->setValue(valor);
            d->Progreso->repaint();
        });
    }
    // For this one message the bar is hidden again; after other runs it stays in view at its last
    // value.
    if (r.mensaje == Mensaje_Sin_Puntos_Venta()) d->Progreso->hide();
    const int estado = r.exito ? Exito : Fallo;
    // The run has already written its failures to its log. The operator is told how every run ended.
    if (!d->desatendido) Muestra_Resultado(r.exito, r.mensaje, r.lineas, estado);
    else if (!r.exito) Muestra_Error(QStringLiteral("ERROR"), r.mensaje, false);
    // A dial-up that did not connect ends the program once the operator has read why.
    if (d->desatendido || r.marcado_fallido) Termina_Programa(estado);
}

// Puts the text together from its arguments alone, without touching the dialog. The message goes
// first and only on failure; on success it is dropped. Without log lines the text ends after the
// status.
QString Texto_Resultado(int modo, bool exito, const QString& mensaje, const QStringList& lineas, int estado,
                        const QString& archivo_bitacora, bool bitacora)
{
    // A box a screen can hold: the last lines, where a failure ends the run, and how many came before.
    constexpr qsizetype Lineas_Caja = 30;
    QString texto;
    if (!exito && !mensaje.isEmpty()) texto = mensaje + QStringLiteral("\n\n");
    texto += QStringLiteral("\"%1\" %2 (estado de salida %3).")
                 .arg(Titulo_Modo(modo), exito ? QStringLiteral("terminó bien") : QStringLiteral("terminó con errores"))
                 .arg(estado);
    if (lineas.isEmpty()) return texto;
    texto += bitacora ? QStringLiteral("\n\nLo que escribió en la bitácora %1:\n").arg(QDir::toNativeSeparators(archivo_bitacora))
                      : QStringLiteral("\n\nLo que habría escrito en la bitácora (desactivada, no se guardó):\n");
    // With 45 lines the text says 15 came before and shows the last 30; with 30 or fewer there is
    // no such note and all are shown.
    if (lineas.size() > Lineas_Caja)
        texto += QStringLiteral("(%1 líneas anteriores)\n").arg(lineas.size() - Lineas_Caja);
    // Appended and never used as a pattern for arg, so a "%1" inside a log line stays as written.
    texto += lineas.mid(qMax<qsizetype>(0, lineas.size() - Lineas_Caja)).join(QLatin1Char('\n'));
    return texto;
}

// With an operator: how the run ended, in its log's words, and the status an unattended run of it
// would have ended the program with.
void parSYNC_CENTRAL::Muestra_Resultado(bool exito, const QString& mensaje, const QStringList& lineas, int estado)
{
    const QString texto = Texto_Resultado(d->Modo_Proceso, exito, mensaje, lineas, estado, d->Archivo_Bitacora,
                                          d->BITACORA->isChecked());
    if (!exito) QApplication::beep();
    Dialogos().Muestra_Mensaje(Mensaje{exito ? Tipo_Mensaje::Aviso : Tipo_Mensaje::Error,
                                       exito ? QStringLiteral("Proceso terminado") : QStringLiteral("ERROR"), texto});
}

// Calls the handler directly instead of clicking the button, which is disabled in an unattended
// run and would not respond to a click.
void parSYNC_CENTRAL::Auto_run_Timer()
{
    d->Auto_run->stop();
    cmdEXPORTA_Click();
}

// Dials with the command as typed and leaves the connection up for the operator to try; nothing is
// logged or hung up.
void parSYNC_CENTRAL::cmdTest_Click()
{
    QString resultado;
    // The time limit is the default of AjustesTransporte, 120 seconds. The command comes from the
    // box as it stands, so it can be tried before a run saves it, whether or not DIAL_UP is
    // marked.
    if (Prueba_Dial_Up(Orden_Dial_Up(d->DIAL_UP_MARCA->text()), AjustesTransporte{}.espera_marcado_s, &resultado)) {
        Dialogos().Muestra_Mensaje(
            Mensaje{Tipo_Mensaje::Aviso, QStringLiteral("Dial-Up"), QStringLiteral("Dial-Up conectado (") + resultado + QLatin1Char(')')});
        return;
    }
    QApplication::beep();
    Dialogos().Muestra_Mensaje(Mensaje{Tipo_Mensaje::Error, QStringLiteral("ERROR"),
                                       QStringLiteral("No se conectó al Dial-Up (") + resultado + QStringLiteral(").\n")
                                           + QString::fromUtf8(MENSAJE_DIAL_UP_NO_CONECTA)});
}

// Records the ending before it closes the window: close() can make the dialog emit finished, and
// main's handler would then exit with Exito if terminado were still false. Termina follows with
// the real status.
void parSYNC_CENTRAL::Termina_Programa(int estado)
{
    d->terminado = true;
    d->estado = estado;
    d->Auto_run->stop();
    close();
    Q_EMIT Termina(estado);
}

// With an operator: a box. Unattended: standard error and the run log, and never a wait.
void parSYNC_CENTRAL::Muestra_Error(const QString& titulo, const QString& texto, bool a_bitacora)
{
    if (!d->desatendido) {
        QApplication::beep();
        Dialogos().Muestra_Mensaje(Mensaje{Tipo_Mensaje::Error, titulo, texto});
        return;
    }
    QString limpio = texto;
    for (QLineEdit* clave : {d->PWD, d->PWD_FTP})
        limpio = Oculta_Clave(limpio, clave->text());
    std::fprintf(stderr, "%s: %s\n", qPrintable(titulo), qPrintable(limpio));
    // A caller passes false when the run has already logged the failure, which would otherwise
    // appear twice.
    if (!a_bitacora) return;
    // A log that is already open is used and left open; one opened here is closed again after the
    // line. If it cannot be opened, the message has still gone to standard error.
    const bool abierta = Bitacora_Abierta();
    if (!abierta && !Bitacora_Set(d->Archivo_Bitacora, Lee_Bitacora_Activa())) return;
    Bitacora_Graba(titulo + QStringLiteral(": ") + texto, false);
    if (!abierta) Bitacora_Close();
}
