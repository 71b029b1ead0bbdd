/*
 * Edits two settings, the path of the capture file and the count log flag, and stores them when
 * "Aceptar" passes its checks. Leer_Param loads both into the controls, and from then on the
 * controls hold the pending values. The browse button changes just the text box, so a picked file
 * is not stored until it is accepted. The buttons and the accept and cancel keys meet in
 * Botones_ButtonClick, where cerrando_ stops a second request once closing has begun.
 */
#include "offline/manPARAM_INF.h"

#include "frame/db/Literales.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "offline/ConfiguracionINF.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {
// The text in which cmdDIALOG_Click looks for the extension of the chosen file; the dialog itself
// gets its own filter string.
const QString Filtro = QStringLiteral("BD (*.mdb)|*.mdb");
}

manPARAM_INF::manPARAM_INF(QWidget* parent) : FormaEditor(parent)
{
    setObjectName(QStringLiteral("manPARAM_INF"));
    setWindowTitle(QStringLiteral("Parámetros"));
    Crea_Botones([this](const QString& clave) { Botones_ButtonClick(clave); });

    auto* contenido = new QWidget(this);
    ARCHIVO = new QLineEdit(contenido);
    ARCHIVO->setObjectName(QStringLiteral("ARCHIVO"));
    ARCHIVO->setFrame(false);
    ARCHIVO->setMaxLength(200);
    ARCHIVO->setMinimumWidth(Pixeles(4800));
    ARCHIVO->installEventFilter(this);
    lblARCHIVO = Nueva_Etiqueta(contenido, QStringLiteral("lblARCHIVO"), QStringLiteral("Archivo para toma física:"), ARCHIVO);
    lblARCHIVO->setStyleSheet(QStringLiteral("QLabel { color: white; background-color: palette(dark); }"));
    lblARCHIVO->setAutoFillBackground(true);
    cmdDIALOG = new QPushButton(QStringLiteral("..."), contenido);
    cmdDIALOG->setObjectName(QStringLiteral("cmdDIALOG"));
    cmdDIALOG->setAccessibleName(QStringLiteral("Buscar archivo"));
    cmdDIALOG->setAutoDefault(false);
    cmdDIALOG->setFixedWidth(cmdDIALOG->fontMetrics().horizontalAdvance(QStringLiteral("...")) + Pixeles(300));
    connect(cmdDIALOG, &QPushButton::clicked, this, [this] { cmdDIALOG_Click(); });
    DEBOG = new QCheckBox(QStringLiteral("Genera bitácora"), contenido);
    DEBOG->setObjectName(QStringLiteral("DEBOG"));
    // Hidden, the box still carries the stored flag, so accepting without showing it writes back
    // the value that was loaded.
    DEBOG->hide();

    auto* capa = new QGridLayout(contenido);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(lblARCHIVO, 0, 0, 1, 2);
    capa->addWidget(ARCHIVO, 1, 0);
    capa->addWidget(cmdDIALOG, 1, 1);
    capa->addWidget(DEBOG, 2, 0, 1, 2);
    Coloca_Contenido(contenido);

    Instala_Vista_Previa(this, [this](int& tecla, int shift) { Form_KeyDown(tecla, shift); });
}

manPARAM_INF::~manPARAM_INF() = default;

void manPARAM_INF::Leer_Param()
{
    ARCHIVO->setText(Archivo_Toma_Configurado());
    Obtenemos_flag_debug();
}

bool manPARAM_INF::eventFilter(QObject* objeto, QEvent* evento)
{
    // The selection waits for the event loop, since the click that gives the focus would place the
    // cursor afterwards and undo it. The event itself goes on to the base class.
    if (objeto == ARCHIVO && evento->type() == QEvent::FocusIn)
        QTimer::singleShot(0, ARCHIVO, [this] { Selecciona_Texto(ARCHIVO); });
    return FormaEditor::eventFilter(objeto, evento);
}

void manPARAM_INF::Form_KeyDown(int& tecla, int shift)
{
    if (Teclas_Aceptar_Cancelar(tecla, shift, this, [this](const QString& clave) { Botones_ButtonClick(clave); })) return;
    // Alt+D shows the log box, and a second Alt+D hides it again without changing its tick.
    if (Traduce_Tecla_Alt(tecla, shift) == QLatin1String("D")) {
        tecla = 0;
        DEBOG->setVisible(!DEBOG->isVisible());
    }
}

void manPARAM_INF::Botones_ButtonClick(const QString& clave)
{
    // Cierra_Forma may leave the window alive for a moment; a repeated click or key in that time
    // must not save or close again.
    if (cerrando_) return;
    if (clave == QLatin1String("Cancelar")) {
        cerrando_ = true;
        Cierra_Forma(this);
        return;
    }
    if (clave != QLatin1String("Aceptar")) return;
    QString mensaje;
    // A true result means that the path is missing, and the window stays open for another try.
    if (Valida_Requerido(ARCHIVO, nullptr, 0, false, mensaje, false)) return;
    // isFile is false for a folder as well as for a missing path, so both are refused before
    // anything is stored.
    if (!QFileInfo(ARCHIVO->text()).isFile()) {
        Muestra_Error(QStringLiteral("Se detectó que el archivo no existe. DEFINA UN ARCHIVO VALIDO."));
        return;
    }
    Guarda_Archivo_Toma(ARCHIVO->text());
    Grabamos_flag_debug();
    cerrando_ = true;
    Cierra_Forma(this);
}

void manPARAM_INF::cmdDIALOG_Click()
{
    // Each time in the folder of the path typed, which a refused choice leaves as it was.
    const QString carpeta = Separa_Ruta(ARCHIVO->text(), false, false, false);
    // A refused file leads to a new dialog; the loop ends with a cancelled dialog or a file that
    // fits.
    for (;;) {
        QFileDialog dialogo(this);
        dialogo.setObjectName(QStringLiteral("CDialog"));
        dialogo.setNameFilter(QStringLiteral("BD (*.mdb)"));
        // Qt's own dialog: a platform one would bypass the dialog service that runs every modal window.
        dialogo.setOption(QFileDialog::DontUseNativeDialog);
        dialogo.setFileMode(QFileDialog::ExistingFile);
        dialogo.setDirectory(carpeta);
        QString elegido;
        if (Dialogos().Ejecuta_Modal(dialogo) == QDialog::Accepted && !dialogo.selectedFiles().isEmpty())
            elegido = dialogo.selectedFiles().constFirst();
        if (elegido.trimmed().isEmpty()) return;
        // Compares the last four characters without regard to case: "toma.Mdb" gives ".MDB", which
        // the filter contains, while "toma.txt" gives ".TXT" and is refused.
        if (Filtro.toUpper().contains(elegido.right(4).toUpper())) {
            ARCHIVO->setText(elegido);
            return;
        }
        Muestra_Error(QStringLiteral("El archivo que ha seleccionado NO CORRESPONDE con el formato requerido, por favor utilize un "
                                     "archivo que corresponda al formato soportados"));
    }
}

void manPARAM_INF::Grabamos_flag_debug() { Graba_Flag_Debug(DEBOG->isChecked()); }

// A stored value other than zero ticks the box.
void manPARAM_INF::Obtenemos_flag_debug() { DEBOG->setChecked(Lee_Flag_Debug() != 0); }
