// KVL_SYNC's window started interactive and unattended, its settings per mode, its checks of the
// FTP settings and the point-of-sale switches.
#include "frame/db/OpcionesPV.h"
#include "sync/Ajustes.h"
#include "sync/Bitacora.h"
#include "sync/Ejecucion.h"
#include "sync/Transporte.h"
#include "sync/parSYNC_CENTRAL.h"
#include "sync/tests/ClavesPrueba.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/CabeVentana.h"
#include "tests/support/Principal.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>
#include <tuple>

namespace {

// Gives back empty bytes both for a file that cannot be opened and for one with nothing in it, so
// a check for empty content also holds when the file does not exist. Tests that must tell the two
// apart ask QFile::exists() instead.
QByteArray Lee(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes false to the four switches instead of removing them. They are kept outside the fixture's
// temporary folder and SetUp() does not touch them, so a test that turns one on calls this before
// it ends.
void Borra_Opciones_PV()
{
    for (Opcion_PV o : {Opcion_PV::HFF, Opcion_PV::RIF, Opcion_PV::SNC, Opcion_PV::ULT}) Guarda_Opcion_PV(o, false);
}

// Gives each test its own temporary folder, which the window receives on construction and where
// its run log appears. The settings file and the table of jobs lie outside that folder and are
// shared between tests, which is why both are put back before and after each one.
class VentanaSync : public PruebaKVL {
protected:
    void SetUp() override
    {
        PruebaKVL::SetUp();
        // A test starts from default settings: a file left by an earlier test would change the
        // first values the window shows and break the checks that nothing has been written yet.
        QFile::remove(Archivo_Ajustes());
        Restaura_Tabla_Ejecucion();
    }
    void TearDown() override
    {
        // The window goes first, while its settings, the job table and the base fixture are still
        // in place, so nothing it does on destruction runs against a half-dismantled fixture.
        ventana.reset();
        QFile::remove(Archivo_Ajustes());
        // Some tests put lambdas in this table, and one of them holds a reference to a local
        // variable of its test. Leaving it there would let a later run call it after that variable
        // is gone.
        Restaura_Tabla_Ejecucion();
        PruebaKVL::TearDown();
    }
    // An empty line opens the window for an operator, a mode number opens it unattended. Calling
    // this twice in one test builds the new window before destroying the old one, and from then on
    // references and control pointers taken from the old one must not be used.
    parSYNC_CENTRAL& Abre(const QString& linea)
    {
        ventana = std::make_unique<parSYNC_CENTRAL>(linea, carpeta.path());
        return *ventana;
    }
    // Finds a control by object name and type, so a right name on a widget of another class also
    // gives null. The failure is recorded with EXPECT, since ASSERT cannot be used in a function
    // that returns a value, and the name reaches the output before the caller uses the pointer.
    // Abre() must have been called first.
    template <typename T>
    T* Control(const char* nombre)
    {
        T* c = ventana->findChild<T*>(QLatin1String(nombre));
        EXPECT_NE(c, nullptr) << nombre;
        return c;
    }
    QLineEdit* Caja(const char* nombre) { return Control<QLineEdit>(nombre); }
    // Reads the file again on each call, so it shows what has been written up to that moment.
    // Within one test the lines of successive runs pile up in it, even when the window is
    // replaced.
    QString Bitacora() const { return QString::fromUtf8(Lee(carpeta.filePath(QStringLiteral("KVL_SYNC.Bit")))); }
    QString Bitacora_Ventana() const { return QDir::toNativeSeparators(carpeta.filePath(QStringLiteral("KVL_SYNC.Bit"))); }

    QTemporaryDir carpeta;
    // Declared after the folder, so it would also be destroyed before it without the reset in
    // TearDown().
    std::unique_ptr<parSYNC_CENTRAL> ventana;
};

TEST_F(VentanaSync, SinLineaDeComandosEmpiezaEnElModoUnoConTodoHabilitado)
{
    // With no settings file and an empty command line, what follows are the defaults of mode 1,
    // the mode an operator finds on opening the program.
    parSYNC_CENTRAL& w = Abre(QString());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Exportación / Importación de datos"));
    EXPECT_FALSE(w.Desatendido());
    EXPECT_EQ(w.Modo_Proceso(), 1);
    EXPECT_TRUE(Control<QRadioButton>("MODO_1")->isChecked());
    EXPECT_EQ(Control<QRadioButton>("MODO_4")->text(), QStringLiteral("Carga fin de día"));
    EXPECT_EQ(Caja("SRV_NAME")->text(), QStringLiteral("(local)"));
    EXPECT_EQ(Caja("USR_NAME")->text(), QStringLiteral("sa"));
    EXPECT_TRUE(Caja("PWD")->text().isEmpty());
    EXPECT_EQ(Caja("PWD")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Caja("PWD_FTP")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Caja("DB_NAME")->text(), QStringLiteral("KVL"));
    EXPECT_EQ(Caja("DSN")->text(), QStringLiteral("KVL"));
    EXPECT_TRUE(Caja("PATH_COPY")->text().isEmpty());
    // Mode 1 makes no use of a copy folder typed here: the box is disabled and its caption names
    // neither origin nor destination, unlike modes 2 and 3.
    EXPECT_FALSE(Caja("PATH_COPY")->isEnabled());
    EXPECT_EQ(Control<QLabel>("lblPATH_COPY")->text(), QStringLiteral("Directorio para copia  :"));
    EXPECT_TRUE(Caja("PATH_REF")->text().endsWith(QStringLiteral("/KVLSync/")));
    EXPECT_TRUE(Control<QCheckBox>("DIAL_UP")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>("Copia_FTP")->isChecked());
    EXPECT_FALSE(Caja("DOMINIO")->isEnabled());
    EXPECT_TRUE(Control<QCheckBox>("BITACORA")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>("ACT_DIR")->isEnabled());
    for (const char* nombre : {"frmOPCION_SYNC", "frmCENTRAL", "frmREFERENCIAS", "frmFTP"})
        EXPECT_TRUE(Control<QGroupBox>(nombre)->isEnabled()) << nombre;
    EXPECT_TRUE(Control<QPushButton>("cmdEXPORTA")->isEnabled());
    EXPECT_TRUE(Control<QGroupBox>("frmESPECIAL")->isHidden());
    EXPECT_TRUE(Control<QProgressBar>("Progreso")->isHidden());
    // The timer exists in an interactive window too, but must stay stopped, or a run would start
    // by itself while the operator is still typing.
    EXPECT_FALSE(Control<QTimer>("Auto_run")->isActive());
    // Captions reach their boxes.
    EXPECT_EQ(Control<QLabel>("lblSRV_NAME")->buddy(), Caja("SRV_NAME"));
    EXPECT_FALSE(w.Terminado());
    EXPECT_FALSE(QFile::exists(Archivo_Ajustes())) << "nothing is written before a run";
    EXPECT_FALSE(GetPcName().isEmpty());
    // The name must already be in capitals and without blanks at its ends, and the next check
    // wants no dot, so a host name that carries its domain has to come back without it.
    EXPECT_EQ(GetPcName(), GetPcName().toUpper().trimmed());
    EXPECT_FALSE(GetPcName().contains(QLatin1Char('.')));
}

TEST_F(VentanaSync, CadaModoMuestraLoSuyo)
{
    AjustesModo tienda = Ajustes_Omision();
    tienda.PATH_COPY = QStringLiteral("/mnt/central/");
    tienda.DSN = QStringLiteral("DSN_TIENDA");
    // FTP is off while a domain is stored, a combination that shows whether loading a mode keeps
    // the stored text or clears it as unticking the box does.
    tienda.Copia_FTP = false;
    tienda.DOMINIO = QStringLiteral("ftp.viejo");
    QString error;
    // Only mode 3 gets settings here. The window still opens in mode 1, so the values can appear
    // only once that mode is chosen.
    ASSERT_TRUE(Graba_Ajustes(3, tienda, &error));
    Abre(QString());
    Control<QRadioButton>("MODO_3")->click();
    EXPECT_EQ(ventana->Modo_Proceso(), 3);
    // Mode 3 leaves the DSN box empty and disabled although the settings just saved hold
    // DSN_TIENDA: what the mode does not use is not shown, even if it is stored.
    EXPECT_FALSE(Caja("DSN")->isEnabled());
    EXPECT_TRUE(Caja("DSN")->text().isEmpty());
    EXPECT_TRUE(Caja("PATH_COPY")->isEnabled());
    EXPECT_EQ(Caja("PATH_COPY")->text(), QStringLiteral("/mnt/central/"));
    EXPECT_EQ(Control<QLabel>("lblPATH_COPY")->text(), QStringLiteral("Directorio para copia (DESTINO) :"));
    EXPECT_TRUE(Control<QCheckBox>("ACT_DIR")->isEnabled());
    EXPECT_EQ(Caja("DOMINIO")->text(), QStringLiteral("ftp.viejo")) << "stored FTP texts show in disabled fields";
    EXPECT_FALSE(Caja("DOMINIO")->isEnabled());
    // The same folder box serves both directions: mode 3 copies to it and mode 2 takes from it,
    // and the caption is what tells the operator which one applies.
    Control<QRadioButton>("MODO_2")->click();
    EXPECT_EQ(Control<QLabel>("lblPATH_COPY")->text(), QStringLiteral("Directorio para copia (ORIGEN) :"));
    EXPECT_TRUE(Caja("DSN")->isEnabled());
    // Unticking FTP empties its fields; ticking enables them.
    Control<QRadioButton>("MODO_3")->click();
    Control<QCheckBox>("Copia_FTP")->click();
    EXPECT_TRUE(Caja("DOMINIO")->isEnabled());
    // The second click unticks FTP and wipes the domain on screen. This differs from loading a
    // mode with FTP off, which shows the stored domain in a disabled box, as checked above.
    Control<QCheckBox>("Copia_FTP")->click();
    EXPECT_TRUE(Caja("DOMINIO")->text().isEmpty());
    EXPECT_FALSE(Caja("DOMINIO")->isEnabled());
}

TEST_F(VentanaSync, ConUnModoEnLaLineaDeComandosTodoQuedaDeshabilitadoYCorreALosDosSegundos)
{
    // Stored as on, so the unticked box below proves that the switch was not read; with a stored
    // false both cases would look alike.
    Guarda_Opcion_PV(Opcion_PV::SNC, true);
    parSYNC_CENTRAL& w = Abre(QStringLiteral("3"));
    EXPECT_TRUE(w.Desatendido());
    EXPECT_EQ(w.Modo_Proceso(), 3);
    EXPECT_TRUE(Control<QRadioButton>("MODO_3")->isChecked());
    for (const char* nombre : {"frmOPCION_SYNC", "frmCENTRAL", "frmREFERENCIAS", "frmFTP", "frmESPECIAL"})
        EXPECT_FALSE(Control<QGroupBox>(nombre)->isEnabled()) << nombre;
    EXPECT_FALSE(Control<QPushButton>("cmdEXPORTA")->isEnabled());
    EXPECT_FALSE(Control<QCheckBox>("BITACORA")->isEnabled());
    EXPECT_FALSE(Control<QCheckBox>("ACT_DIR")->isEnabled());
    EXPECT_FALSE(Control<QCheckBox>("SNC")->isChecked()) << "the switches are not read";
    QTimer* reloj = Control<QTimer>("Auto_run");
    // The timer is checked as armed and not waited for: this test does not turn the event loop, so
    // the run does not begin and the window is still unfinished two lines below.
    EXPECT_TRUE(reloj->isActive());
    EXPECT_EQ(reloj->interval(), 2000);
    EXPECT_FALSE(w.Terminado());
    Borra_Opciones_PV();
}

struct CasoLinea {
    const char* linea;
    int modo;   // 0: refused
};

// Adds nothing to the fixture but the parameter, so the command line cases run as a suite of their
// own with the same set-up and cleaning.
class LineaComandosSync : public VentanaSync, public ::testing::WithParamInterface<CasoLinea> {};

TEST_P(LineaComandosSync, SoloUnNumeroDeModoEsAceptado)
{
    const CasoLinea c = GetParam();
    // The same text goes through the parsing function alone and then through the window, so the
    // two cannot disagree about what is a valid mode.
    EXPECT_EQ(Modo_Linea_Comandos(QString::fromUtf8(c.linea)), c.modo);
    parSYNC_CENTRAL& w = Abre(QString::fromUtf8(c.linea));
    if (c.modo == 0) {
        // Refused without a box: nothing waits for an operator.
        EXPECT_TRUE(w.Terminado());
        // A refused parameter has its own exit status, apart from the one for a failed run, so
        // whoever launches the program can tell a wrong call from a run that went badly.
        EXPECT_EQ(w.Estado_Salida(), parSYNC_CENTRAL::Parametro_Invalido);
        EXPECT_TRUE(Bitacora().contains(QStringLiteral(
            "ERROR: El parametro enviado debe ser 1, 2, 3 ó 4; NO podra ejecutar el programa con algún otro parametro")));
        EXPECT_FALSE(QFile::exists(Archivo_Ajustes()));
    } else {
        EXPECT_FALSE(w.Terminado());
        EXPECT_EQ(w.Modo_Proceso(), c.modo);
    }
}

// Blanks around the number and a zero fraction are accepted, so " 4 " and "4.0" give 4, and
// letters after it are dropped, so "3abc" gives 3. But "1 2" is refused, so it is not enough for
// the text to begin with a valid digit. The empty line is left out because it is the interactive
// start.
INSTANTIATE_TEST_SUITE_P(Sync, LineaComandosSync,
                         ::testing::Values(CasoLinea{"4", 4}, CasoLinea{" 4 ", 4}, CasoLinea{"4.0", 4}, CasoLinea{"1", 1},
                                           CasoLinea{"5", 0}, CasoLinea{"0", 0}, CasoLinea{"2.5", 0},
                                           CasoLinea{"dos", 0}, CasoLinea{"3abc", 3}, CasoLinea{"4abc", 4}, CasoLinea{"-1", 0},
                                           CasoLinea{"1 2", 0}, CasoLinea{"abc", 0}));

// One set of FTP boxes and the complaint it must bring. A null message means the settings pass and
// the run goes on to try the database.
struct CasoFTP {
    const char* dominio;
    const char* usuario;
    const char* clave;
    const char* subdir;
    const char* mensaje;   // nullptr: accepted
    // The box that must have the focus after the refusal, so the operator can correct it at once.
    // It is null, and not read, in the accepted cases.
    const char* campo;
};

class ValidaFTPSync : public VentanaSync, public ::testing::WithParamInterface<CasoFTP> {};

TEST_P(ValidaFTPSync, LosAjustesDeFTPSeRevisanAntesDeLaCorrida)
{
    const CasoFTP c = GetParam();
    Abre(QString());
    ventana->show();
    // FTP is off by default, so this click turns it on and enables the four boxes filled next;
    // without it their contents would not be demanded.
    Control<QCheckBox>("Copia_FTP")->click();
    Caja("DOMINIO")->setText(QString::fromUtf8(c.dominio));
    Caja("USR_FTP")->setText(QString::fromUtf8(c.usuario));
    Caja("PWD_FTP")->setText(QString::fromUtf8(c.clave));
    Caja("SUBDIR_FTP")->setText(QString::fromUtf8(c.subdir));
    // An accepted setting lets the run start: here on a database that is not there.
    Caja("SRV_NAME")->setText(carpeta.filePath(QStringLiteral("sin_servidor")));
    Caja("PATH_REF")->setText(carpeta.path());
    // Runs to the end before returning. Its message boxes are collected by the fixture instead of
    // waiting for someone to close them, which is what lets the test read them on the next line.
    ventana->cmdEXPORTA_Click();
    const auto mensajes = dialogos.Toma_Mensajes();
    // Both outcomes give exactly one box, so the count alone does not tell them apart: the title
    // does, being "ERROR DE PARAMETRO" for a refused setting and plain "ERROR" for a run that
    // started and could not connect.
    ASSERT_EQ(mensajes.size(), 1u);
    if (c.mensaje) {
        EXPECT_EQ(mensajes.at(0).titulo, QStringLiteral("ERROR DE PARAMETRO"));
        EXPECT_EQ(mensajes.at(0).texto, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(ventana->focusWidget(), Caja(c.campo));
        EXPECT_FALSE(QFile::exists(Archivo_Ajustes())) << "a refused run saves nothing";
        EXPECT_TRUE(Bitacora().isEmpty()) << "and logs nothing";
    } else {
        EXPECT_EQ(mensajes.at(0).titulo, QStringLiteral("ERROR"));
        EXPECT_TRUE(mensajes.at(0).texto.startsWith(QStringLiteral("No se pudo conectar a la base de datos")));
        EXPECT_EQ(Caja("PATH_REF")->text(), carpeta.path() + QLatin1Char('/')) << "saved with its final separator";
        // The run failed to connect and the settings are in the file all the same: they are saved
        // before the database is tried. They go under mode 1 because no other mode was chosen.
        EXPECT_EQ(Lee_Ajustes(1).PATH_REF, carpeta.path() + QLatin1Char('/'));
        EXPECT_FALSE(ventana->Terminado()) << "an interactive window stays open";
    }
}

// The first problem found is the one told: in the second case user and password are both missing
// and only the user is named. Blanks alone count as missing there, but in the subdirectories they
// mean none and pass. A list must end exactly in a comma, so "kvl," would do while "kvl, " with a
// final blank is refused.
INSTANTIATE_TEST_SUITE_P(
    Sync, ValidaFTPSync,
    ::testing::Values(
        CasoFTP{"", "u", "c", "", "Para copia a través de FTP debe indicar el dominio", "DOMINIO"},
        CasoFTP{"ftp.x", "   ", "", "", "Para copia a través de FTP debe indicar el usuario", "USR_FTP"},
        CasoFTP{"ftp.x", "u", " ", "", "Para copia a través de FTP debe indicar la contraseña del usuario", "PWD_FTP"},
        CasoFTP{"ftp.x", "u", "c", "kvl",
                "El o los subdirectorios deben finalizar con coma (,) para identificarlos correctamente", "SUBDIR_FTP"},
        CasoFTP{"ftp.x", "u", "c", "kvl, ",
                "El o los subdirectorios deben finalizar con coma (,) para identificarlos correctamente", "SUBDIR_FTP"},
        CasoFTP{"ftp.x", "u", "c", "kvl,t7,", nullptr, nullptr}, CasoFTP{"ftp.x", "u", "c", "   ", nullptr, nullptr}));

TEST_F(VentanaSync, DesatendidoConFTPIncompletoNoEsperaNingunaCaja)
{
    AjustesModo a = Ajustes_Omision();
    // FTP is turned on over the defaults, which carry no domain, so the first of the FTP checks is
    // the one that fails.
    a.Copia_FTP = true;
    QString error;
    ASSERT_TRUE(Graba_Ajustes(3, a, &error));
    parSYNC_CENTRAL& w = Abre(QStringLiteral("3"));
    // Called directly to start the unattended run without waiting the two seconds of the timer.
    w.Auto_run_Timer();
    EXPECT_TRUE(w.Terminado());
    EXPECT_EQ(w.Estado_Salida(), parSYNC_CENTRAL::Fallo);
    // What an operator would read in a box goes to the log as one line, the title, a colon and the
    // text, since nobody is there to close a box and the program has to end.
    EXPECT_TRUE(Bitacora().contains(QStringLiteral("ERROR DE PARAMETRO: Para copia a través de FTP debe indicar el dominio")));
}

TEST_F(VentanaSync, AltEMuestraLosInterruptoresYCadaClicSeGuardaDondeLosLeeElPuntoDeVenta)
{
    // The switches outlive a test, so they are set to known values before the window reads them:
    // RIF on and the other three off.
    Borra_Opciones_PV();
    Guarda_Opcion_PV(Opcion_PV::RIF, true);
    Abre(QString());
    ventana->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana.get()));
    QGroupBox* especial = Control<QGroupBox>("frmESPECIAL");
    EXPECT_TRUE(Control<QCheckBox>("RIF")->isChecked()) << "read at an interactive start";
    EXPECT_FALSE(Control<QCheckBox>("HFF")->isChecked());
    // The key must open the special switches with Alt alone. Without modifiers it is just a letter
    // typed in the box, and Alt with Shift or Control must do nothing either.
    for (auto modificadores : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::AltModifier | Qt::ShiftModifier),
                               Qt::KeyboardModifiers(Qt::AltModifier | Qt::ControlModifier)}) {
        // Sent to a text box and not to the window, so the shortcut is proved to work with the
        // cursor in a field, where the operator usually has it.
        QTest::keyClick(Caja("SRV_NAME"), Qt::Key_E, modificadores);
        EXPECT_TRUE(especial->isHidden());
    }
    QTest::keyClick(Caja("SRV_NAME"), Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(especial->isVisible());

    Control<QCheckBox>("HFF")->click();
    EXPECT_TRUE(Lee_Opcion_PV(Opcion_PV::HFF));
    // Opens the store directly, past the functions under test, to pin down the place and the exact
    // spelling of the value, "True" or "False", that must be found there.
    QSettings pv(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Korvel"), QStringLiteral("KVL_PV"));
    EXPECT_EQ(pv.value(Seccion_Opciones_PV() + QStringLiteral("/HFF")).toString(), QStringLiteral("True"));
    Control<QCheckBox>("HFF")->click();
    EXPECT_FALSE(Lee_Opcion_PV(Opcion_PV::HFF));
    // This object had already read the file; sync() brings in the change made since by the second
    // click, and without it the old "True" could still come back.
    pv.sync();
    EXPECT_EQ(pv.value(Seccion_Opciones_PV() + QStringLiteral("/HFF")).toString(), QStringLiteral("False"));
    Control<QCheckBox>("ULT")->click();
    EXPECT_TRUE(Lee_Opcion_PV(Opcion_PV::ULT));
    // RIF was on before the window opened and no click touched it, so clicking one switch must
    // leave the others as they were.
    EXPECT_TRUE(Lee_Opcion_PV(Opcion_PV::RIF));
    Borra_Opciones_PV();
}

// "Test" dials with the connect command as typed, leaves the connection up (no hang-up), logs
// nothing and tells the operator whether it connected.
struct CasoTest {
    const char* nombre;
    const char* orden;     // after the script's path; null: no command typed
    Tipo_Mensaje tipo;
    const char* texto;
    // What the script must have left in its trace file: one line for a single dialling, and empty
    // when it was not started. An extra line would mean a second call or a hang-up.
    const char* rastro;
};

class TestDialUpSync : public VentanaSync, public ::testing::WithParamInterface<CasoTest> {};

TEST_P(TestDialUpSync, MarcaDejaLaConexionYDiceSiConecto)
{
    const CasoTest c = GetParam();
    // The blanks in the name force the command to be split with its quotes respected; cutting at
    // each blank would look for a program that does not exist.
    const QString guion = carpeta.filePath(QStringLiteral("marca con blancos.sh"));
    const QString rastro = carpeta.filePath(QStringLiteral("rastro.txt"));
    {
        QFile f(guion);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script appends its first argument to the file given as second, so the trace tells
        // which command ran and how often. With "falla" it also writes to the error output and
        // exits with 4, and both must turn up in the message as "código 4: sin tono".
        f.write("#!/bin/sh\necho \"$1\" >> \"$2\"\n[ \"$1\" != falla ] || { echo 'sin tono' >&2; exit 4; }\n");
    }
    // Without the execute permission the script could not be started and the successful case would
    // fail for another reason.
    QFile::setPermissions(guion, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    {
        // What was saved is not what the test dials: the field as typed is.
        QSettings s(Archivo_Ajustes(), QSettings::IniFormat);
        // This command exits with a failure, so dialling it instead of the typed one would spoil
        // the case that connects. The block closes here so that the settings object writes its
        // change to disk before the window opens.
        s.setValue(QStringLiteral("GEN/DIAL_UP_MARCA"), QStringLiteral("/bin/false"));
    }
    Abre(QString());
    Control<QCheckBox>("DIAL_UP")->setChecked(false);
    Caja("DIAL_UP_MARCA")->setText(c.orden ? QStringLiteral("\"%1\" %2 \"%3\"").arg(guion, QString::fromUtf8(c.orden), rastro) : QString());
    // The hang-up command writes "cuelga" to the same trace, so comparing the whole file is enough
    // to show that it was not called.
    Caja("DIAL_UP_CUELGA")->setText(QStringLiteral("\"%1\" cuelga \"%2\"").arg(guion, rastro));
    Control<QPushButton>("cmdTest")->click();
    const auto mensajes = dialogos.Toma_Mensajes();
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes.at(0).tipo, c.tipo);
    EXPECT_TRUE(mensajes.at(0).texto.startsWith(QString::fromUtf8(c.texto))) << mensajes.at(0).texto.toStdString();
    // With no command typed the trace file does not exist, and Lee() gives it back as empty, which
    // equals the expected "".
    EXPECT_EQ(Lee(rastro), QByteArray(c.rastro)) << "dialled whatever the run's dial-up box says, never hung up";
    EXPECT_FALSE(QFile::exists(carpeta.filePath(QStringLiteral("KVL_SYNC.Bit")))) << "nothing is logged";
    EXPECT_EQ(Lee_Texto_Orden_Marcado(), QStringLiteral("/bin/false")) << "nothing is saved";
}

INSTANTIATE_TEST_SUITE_P(
    Sync, TestDialUpSync,
    ::testing::Values(CasoTest{"Conecta", "marca", Tipo_Mensaje::Aviso, "Dial-Up conectado (código 0)", "marca\n"},
                      CasoTest{"NoConecta", "falla", Tipo_Mensaje::Error,
                               "No se conectó al Dial-Up (código 4: sin tono).\nNo se puede conectar al Dial-Up determinado", "falla\n"},
                      CasoTest{"SinOrden", nullptr, Tipo_Mensaje::Error, "No se conectó al Dial-Up (no hay orden configurada)", ""}),
    [](const ::testing::TestParamInfo<CasoTest>& i) { return std::string(i.param.nombre); });

// Under each common font the window shows every caption and box whole, with no two controls over
// one another, its special switches and its progress in sight or not, and fits a 1000x700 screen;
// the logins of the system show whole in the user's box.
TEST_F(VentanaSync, CadaTextoSeVeEnteroSinControlesMontadosBajoCadaFuente)
{
    QStringList familias;
    for (const FuenteComun& fuente : Fuentes_Comunes()) {
        FuenteCaso caso(fuente);
        // A font with no family name is passed over. The check after the loop wants DejaVu Sans
        // among those tried, so the test cannot pass by having skipped them all.
        if (caso.Familia().isEmpty()) continue;
        familias << caso.Familia();
        const std::string que = caso.Familia().toStdString();
        Abre(QString());
        ventana->show();
        QApplication::processEvents();
        // The second turn keeps the same window and adds the special switches and the progress
        // bar, the moment when controls are most likely to overlap.
        for (bool especial : {false, true}) {
            if (especial) {
                QTest::keyClick(ventana.get(), Qt::Key_E, Qt::AltModifier);
                // Shown by hand because no run takes place here to bring it up.
                Control<QProgressBar>("Progreso")->show();
                QApplication::processEvents();
                ASSERT_TRUE(Control<QGroupBox>("frmESPECIAL")->isVisible()) << que;
            }
            for (const QString& problema : Problemas_Controles(ventana.get())) ADD_FAILURE() << que << ": " << problema.toStdString();
            EXPECT_LE(ventana->frameGeometry().width(), 1000) << que;
            EXPECT_LE(ventana->frameGeometry().height(), 700) << que;
        }
        QLineEdit* usuario = Caja("USR_NAME");
        for (const char* login : {"kvl_administrador", "kvl_intercambio"}) {
            usuario->setText(QLatin1String(login));
            // Measures the login with the font in use and asks for 4 pixels more than its width,
            // so a name that only just fits counts as too long.
            EXPECT_LE(usuario->fontMetrics().horizontalAdvance(usuario->text()) + 4, usuario->contentsRect().width())
                << que << " " << login;
        }
        // Destroys the window while the font of this turn is still held by the local object, which
        // ends with the loop body; left for the next Abre(), it would outlive that font.
        ventana.reset();
    }
    EXPECT_TRUE(familias.contains(QStringLiteral("DejaVu Sans")));
}

// The dial-up commands of this computer show beside the dial-up box, with their captions, and a
// run saves them where the transport reads them, shared by every mode.
TEST_F(VentanaSync, LasOrdenesDelDialUpSeVenYSeGuardan)
{
    {
        // The block ends before the window opens, so the destructor has written the value to disk
        // by the time the window reads it.
        QSettings s(Archivo_Ajustes(), QSettings::IniFormat);
        s.setValue(QStringLiteral("GEN/DIAL_UP_MARCA"), QStringLiteral("/usr/bin/pon proveedor"));
    }
    Abre(QString());
    EXPECT_EQ(Caja("DIAL_UP_MARCA")->text(), QStringLiteral("/usr/bin/pon proveedor"));
    EXPECT_TRUE(Caja("DIAL_UP_CUELGA")->text().isEmpty());
    for (const auto& [etiqueta, caja, texto] :
         {std::tuple{"lblDIAL_UP_MARCA", "DIAL_UP_MARCA", "Orden para marcar :"},
          std::tuple{"lblDIAL_UP_CUELGA", "DIAL_UP_CUELGA", "Orden para colgar :"}}) {
        EXPECT_EQ(Control<QLabel>(etiqueta)->buddy(), Caja(caja));
        EXPECT_EQ(Control<QLabel>(etiqueta)->text(), QString::fromUtf8(texto));
        // Checked before the position: a widget's geometry is relative to its parent, so the next
        // comparison with the group's inner rectangle has meaning only if the group is that
        // parent.
        EXPECT_EQ(Caja(caja)->parentWidget(), Control<QGroupBox>("frmREFERENCIAS"));
        EXPECT_TRUE(Control<QGroupBox>("frmREFERENCIAS")->contentsRect().contains(Caja(caja)->geometry())) << caja;
    }
    // Beside the box: below it, above the folders.
    EXPECT_LT(Control<QCheckBox>("DIAL_UP")->geometry().bottom(), Caja("DIAL_UP_MARCA")->geometry().top());
    // These positions are relative to the parent too, so the comparison holds as long as the
    // controls stay in the same group; moving one to another group would make it meaningless.
    EXPECT_LT(Caja("DIAL_UP_MARCA")->geometry().bottom(), Control<QLabel>("lblPATH_COPY")->geometry().top());
    EXPECT_TRUE(ventana->rect().contains(Control<QPushButton>("cmdEXPORTA")->geometry()));
    EXPECT_TRUE(ventana->rect().contains(Control<QGroupBox>("frmFTP")->geometry()));

    // Covers two ways of cutting the text wrongly. The quotes must keep "/opt/mi marcador"
    // together as the program, and the comma in "uno,dos" must survive being saved, so it is read
    // back as three pieces and not four.
    Caja("DIAL_UP_MARCA")->setText(QStringLiteral("\"/opt/mi marcador\" --isp uno,dos"));
    Caja("DIAL_UP_CUELGA")->setText(QStringLiteral("/usr/bin/poff"));
    // The run starts (on a database that is not there), saving the settings first.
    Caja("SRV_NAME")->setText(carpeta.filePath(QStringLiteral("sin_servidor")));
    Caja("PATH_REF")->setText(carpeta.path());
    ventana->cmdEXPORTA_Click();
    ASSERT_EQ(dialogos.Toma_Mensajes().size(), 1u);
    EXPECT_EQ(Lee_Orden_Marcado(), (QStringList{QStringLiteral("/opt/mi marcador"), QStringLiteral("--isp"), QStringLiteral("uno,dos")}));
    EXPECT_EQ(Lee_Orden_Colgado(), QStringList{QStringLiteral("/usr/bin/poff")});
    // Nothing was saved under mode 3; the commands appear there because they are kept in the
    // general section and not in that of a mode.
    Control<QRadioButton>("MODO_3")->click();
    EXPECT_EQ(Caja("DIAL_UP_MARCA")->text(), QStringLiteral("\"/opt/mi marcador\" --isp uno,dos")) << "one pair for every mode";
}

// FTP over TLS beside the other FTP settings: shown as stored, its authority's box only for TLS,
// passive transfers not asked for over TLS (they always are), and a run saves both for the transport.
TEST_F(VentanaSync, ElFTPSeguroSeMuestraYSeGuarda)
{
    AjustesModo tienda = Ajustes_Omision();
    tienda.Copia_FTP = true;
    tienda.DOMINIO = QStringLiteral("ftp.empresa.com");
    tienda.USR_FTP = QStringLiteral("t7");
    tienda.PWD_FTP = QStringLiteral("Secreto FTP 2");
    tienda.FTP_TLS = true;
    tienda.FTP_CA = QStringLiteral("/etc/kvl/autoridad.pem");
    QString error;
    ASSERT_TRUE(Graba_Ajustes(3, tienda, &error)) << error.toStdString();
    Abre(QString());
    Control<QRadioButton>("MODO_3")->click();
    QCheckBox* tls = Control<QCheckBox>("FTP_TLS");
    EXPECT_EQ(tls->text(), QStringLiteral("FTP seguro (TLS)"));
    EXPECT_EQ(tls->parentWidget(), Control<QGroupBox>("frmFTP"));
    EXPECT_EQ(Control<QLabel>("lblFTP_CA")->buddy(), Caja("FTP_CA"));
    EXPECT_TRUE(Control<QGroupBox>("frmFTP")->contentsRect().contains(Caja("FTP_CA")->geometry()));
    EXPECT_TRUE(tls->isChecked());
    EXPECT_TRUE(tls->isEnabled());
    EXPECT_EQ(Caja("FTP_CA")->text(), tienda.FTP_CA);
    EXPECT_TRUE(Caja("FTP_CA")->isEnabled());
    // Passive transfers are disabled while TLS is on and enabled again once it is unticked, while
    // the authority's box does the opposite.
    EXPECT_FALSE(Control<QCheckBox>("FTP_PASIVO")->isEnabled());
    tls->click();
    EXPECT_FALSE(Caja("FTP_CA")->isEnabled());
    EXPECT_TRUE(Control<QCheckBox>("FTP_PASIVO")->isEnabled());
    tls->click();
    // With FTP off, TLS and its authority are disabled even though TLS was just ticked again. The
    // authority's text stays, unlike the domain, which is emptied when FTP is unticked.
    Control<QCheckBox>("Copia_FTP")->click();
    EXPECT_FALSE(tls->isEnabled());
    EXPECT_FALSE(Caja("FTP_CA")->isEnabled());
    EXPECT_EQ(Caja("FTP_CA")->text(), tienda.FTP_CA) << "the authority is this computer's, kept";
    // A mode saved before the setting existed is plain FTP.
    Control<QRadioButton>("MODO_2")->click();
    EXPECT_FALSE(tls->isChecked());

    // Going back to mode 3 loads its stored settings again and undoes the unticking above, which
    // was not saved. Without that reload FTP would be off and its boxes empty, and the run would
    // not save what is checked below.
    Control<QRadioButton>("MODO_3")->click();
    Caja("FTP_CA")->setText(QStringLiteral("/srv/kvl/otra autoridad.pem"));
    Caja("SRV_NAME")->setText(carpeta.filePath(QStringLiteral("sin_servidor")));
    Caja("PATH_REF")->setText(carpeta.path());
    ventana->cmdEXPORTA_Click();
    // The run cannot reach a database and ends in a box; it is taken without looking at it,
    // because what counts here is what was saved before the attempt.
    dialogos.Toma_Mensajes();
    const AjustesModo leido = Lee_Ajustes(3);
    EXPECT_TRUE(leido.FTP_TLS);
    EXPECT_EQ(leido.FTP_CA, QStringLiteral("/srv/kvl/otra autoridad.pem"));
    EXPECT_EQ(leido.PWD_FTP, tienda.PWD_FTP);
}

// Runs that reach the database: a stand-in job only.
class CorridaVentanaSync : public VentanaSync {
protected:
    // Creates one database for the whole suite. The suites derived from this class inherit the
    // function, so each gets a database of its own through the same pointer.
    static void SetUpTestSuite()
    {
        bd = new BaseDatosPrueba;
        // KVL_SYNC's runs are the daily exchange's: only its logins take a mode.
        bd->Concede_Intercambio(bd->Usuario());
    }
    static void TearDownTestSuite()
    {
        delete bd;
        // Set to null so that the pointer does not stay on a deleted object between one suite and
        // the next that derives from this class.
        bd = nullptr;
    }
    // Saves a full set of settings for one mode, pointing at the test database and with no copy
    // folder. Call it before choosing that mode in the window, which shows what is stored at that
    // moment. An ASSERT failing here leaves this helper but not the test that called it.
    void Graba_Modo(int modo)
    {
        AjustesModo a = Ajustes_Omision();
        a.SRV_NAME = Socket_Cluster_Pruebas();
        a.USR_NAME = bd->Usuario();
        a.PWD = bd->Clave();
        a.DB_NAME = bd->Nombre();
        a.PATH_REF = carpeta.path();
        a.PATH_COPY.clear();
        // Turned off because the window ticks it when nothing is saved, and a run would then begin
        // by trying to dial.
        a.DIAL_UP = false;
        QString error;
        ASSERT_TRUE(Graba_Ajustes(modo, a, &error));
        Claves_Lote_Prueba();
    }
    // The stand-in job fixes no batch in the store database: none waits to be marked or acknowledged.
    static void Sin_Lotes_Pendientes()
    {
        // Returning true with an empty identifier means that the query worked and found no batch;
        // returning false would be a failed query and not an absence of batches.
        const auto ninguno = [](const ParametrosBD&, QString* id, QString*) {
            id->clear();
            return true;
        };
        Tabla_Ejecucion().lote_sin_marcar = ninguno;
        Tabla_Ejecucion().lote_sin_acuse = ninguno;
    }
    static inline BaseDatosPrueba* bd = nullptr;
};

TEST_F(CorridaVentanaSync, UnaCorridaDesatendidaTerminaConSuResultado)
{
    Graba_Modo(4);
    parSYNC_CENTRAL& w = Abre(QStringLiteral("4"));
    int estado = -1;
    // The initial -1 is no exit status, so the later comparison also proves that the signal was
    // sent and not merely that the window keeps the right status.
    QObject::connect(&w, &parSYNC_CENTRAL::Termina, &w, [&](int e) { estado = e; });
    w.Auto_run_Timer();
    EXPECT_TRUE(w.Terminado());
    EXPECT_EQ(estado, parSYNC_CENTRAL::Exito);
    EXPECT_TRUE(Bitacora().contains(QStringLiteral(" CARGA FIN DE DÍA\r\n")));
    // The log is plain text on disk, so the database password must not appear in it.
    EXPECT_FALSE(Bitacora().contains(bd->Clave()));

    Graba_Modo(3);
    Sin_Lotes_Pendientes();
    // Takes the place of the end-of-day job of mode 3 and returns one error without doing any
    // work; that is enough for the whole run to count as failed.
    Tabla_Ejecucion().pdv_fin_dia = [](const ParametrosTrabajo&) {
        ResultadoTrabajo r;
        r.errores << QStringLiteral("PASO01: falló");
        return r;
    };
    // Replaces the first window, so w and its signal connection no longer exist from here on; the
    // status is asked of the new window.
    parSYNC_CENTRAL& tres = Abre(QStringLiteral("3"));
    tres.Auto_run_Timer();
    EXPECT_TRUE(tres.Terminado());
    EXPECT_EQ(tres.Estado_Salida(), parSYNC_CENTRAL::Fallo);
    EXPECT_TRUE(Bitacora().contains(QStringLiteral("       ERROR: PASO01: falló\r\n")));
}

TEST_F(CorridaVentanaSync, LosModosDeInicioDeDiaDesatendidosSinNadaQueProcesarFallanSinCaja)
{
    // The text for mode 2 is only the beginning of its message, which goes on after "para". Both
    // modes write to the same log file, but the texts differ, so the second check cannot be met by
    // the first run's lines.
    for (const auto& [modo, texto] : {std::pair{1, Mensaje_Sin_Puntos_Venta()},
                                      std::pair{2, QStringLiteral("No hay un lote completo de inicio de día para ")}}) {
        Graba_Modo(modo);
        parSYNC_CENTRAL& w = Abre(QString::number(modo));
        w.Auto_run_Timer();
        EXPECT_TRUE(w.Terminado()) << modo;
        EXPECT_EQ(w.Estado_Salida(), parSYNC_CENTRAL::Fallo) << modo;
        EXPECT_TRUE(Bitacora().contains(texto)) << modo;
    }
}

TEST_F(CorridaVentanaSync, SinPuntosDeVentaElOperadorVeElMensaje)
{
    Graba_Modo(1);
    Abre(QString());
    ventana->cmdEXPORTA_Click();
    const auto mensajes = dialogos.Toma_Mensajes();
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes.at(0).titulo, QStringLiteral("ERROR"));
    // The cause comes first, then a blank line and the summary with the exit status, so the
    // operator reads why it failed before how it ended.
    EXPECT_TRUE(mensajes.at(0).texto.startsWith(Mensaje_Sin_Puntos_Venta() + QStringLiteral("\n\n"))) << mensajes.at(0).texto.toStdString();
    EXPECT_TRUE(mensajes.at(0).texto.contains(QStringLiteral("terminó con errores (estado de salida 1)")));
    EXPECT_EQ(mensajes.at(0).tipo, Tipo_Mensaje::Error);
    // After a failed run the progress bar is hidden again, while a successful one leaves it in
    // sight, as another test of this suite checks.
    EXPECT_TRUE(Control<QProgressBar>("Progreso")->isHidden());
    EXPECT_FALSE(ventana->Terminado());
}

// With an operator, a dial-up that does not connect ends the program once its box is read; one
// skipped for want of a connect command is no failure, and the window stays.
struct CasoMarcadoVentana {
    const char* nombre;
    const char* orden;   // the connect command saved for this computer
    // True when the program must end after the box is read; false when the run goes on without
    // dialling and the window stays open.
    bool termina;
};

class MarcadoVentanaSync : public CorridaVentanaSync, public ::testing::WithParamInterface<CasoMarcadoVentana> {};

TEST_P(MarcadoVentanaSync, UnMarcadoFallidoTerminaElProgramaTrasSuCaja)
{
    Graba_Modo(4);
    {
        QSettings s(Archivo_Ajustes(), QSettings::IniFormat);
        // Graba_Modo() has just saved the dial-up as off, so this must come after it. Par4 is the
        // section of mode 4, while the command on the next line goes in the section shared by the
        // modes.
        s.setValue(QStringLiteral("Par4/DIAL_UP"), QStringLiteral("1"));
        s.setValue(QStringLiteral("GEN/DIAL_UP_MARCA"), QString::fromUtf8(GetParam().orden));
    }
    Abre(QString());
    int estado = -1;
    QObject::connect(ventana.get(), &parSYNC_CENTRAL::Termina, ventana.get(), [&](int e) { estado = e; });
    Control<QRadioButton>("MODO_4")->click();
    // Stops the test if the setting was not loaded: without dial-up no dialling is tried and the
    // rest would prove nothing.
    ASSERT_TRUE(Control<QCheckBox>("DIAL_UP")->isChecked());
    ventana->cmdEXPORTA_Click();
    const auto mensajes = dialogos.Toma_Mensajes();
    EXPECT_EQ(ventana->Terminado(), GetParam().termina);
    if (!GetParam().termina) {
        ASSERT_EQ(mensajes.size(), 1u);
        EXPECT_EQ(mensajes.at(0).titulo, QStringLiteral("Proceso terminado"));
        EXPECT_TRUE(mensajes.at(0).texto.contains(QStringLiteral("No hay orden de marcado configurada"))) << mensajes.at(0).texto.toStdString();
        // Still the initial value, so the signal that ends the program was not sent.
        EXPECT_EQ(estado, -1);
        EXPECT_TRUE(Bitacora().contains(QStringLiteral("No hay orden de marcado configurada"))) << Bitacora().toStdString();
        return;
    }
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes.at(0).titulo, QStringLiteral("ERROR"));
    EXPECT_EQ(mensajes.at(0).tipo, Tipo_Mensaje::Error);
    EXPECT_TRUE(mensajes.at(0).texto.startsWith(QString::fromUtf8(MENSAJE_DIAL_UP_NO_CONECTA) + QStringLiteral("\n\n")))
        << mensajes.at(0).texto.toStdString();
    EXPECT_EQ(estado, parSYNC_CENTRAL::Fallo);
    EXPECT_EQ(ventana->Estado_Salida(), parSYNC_CENTRAL::Fallo);
    EXPECT_TRUE(Bitacora().contains(QStringLiteral("       No se conectó al Dial-Up ("))) << Bitacora().toStdString();
    // This line belongs to a later step of the run, so its absence shows that the run stopped at
    // the failed dialling.
    EXPECT_FALSE(Bitacora().contains(QStringLiteral("Evalua si hay directorio de copia"))) << "nothing was carried";
}

INSTANTIATE_TEST_SUITE_P(Sync, MarcadoVentanaSync,
                         ::testing::Values(CasoMarcadoVentana{"NoConecta", "/bin/false", true},
                                           CasoMarcadoVentana{"SinOrden", "", false}),
                         [](const ::testing::TestParamInfo<CasoMarcadoVentana>& i) { return std::string(i.param.nombre); });

TEST_F(CorridaVentanaSync, UnaCorridaInteractivaDejaLaVentanaAbiertaYGuardaLosAjustes)
{
    Graba_Modo(4);
    Abre(QString());
    Control<QRadioButton>("MODO_4")->click();
    // Blanks at both ends are typed on purpose: the run must connect in spite of them and save the
    // name without them.
    Caja("SRV_NAME")->setText(QStringLiteral("  ") + Socket_Cluster_Pruebas() + QStringLiteral(" "));
    ventana->cmdEXPORTA_Click();
    const auto mensajes = dialogos.Toma_Mensajes();
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes.at(0).tipo, Tipo_Mensaje::Aviso);
    EXPECT_FALSE(ventana->Terminado());
    EXPECT_FALSE(Control<QProgressBar>("Progreso")->isHidden());
    EXPECT_EQ(Lee_Ajustes(4).SRV_NAME, Socket_Cluster_Pruebas()) << "saved trimmed";
    // Looks for the password in the raw bytes of the settings file, since reading it through
    // Lee_Ajustes() would give it back in clear and prove nothing.
    EXPECT_FALSE(Lee(Archivo_Ajustes()).contains(bd->Clave().toUtf8()));
    EXPECT_EQ(Caja("PWD")->text(), bd->Clave()) << "shown masked, read back from its encrypted form";
}

// With an operator every run ends in a box that says how it went: the mode, its exit status and
// the lines it wrote to the run log, and the wait cursor shows while it works.
TEST_F(CorridaVentanaSync, CadaCorridaInteractivaDiceComoTerminoConLasLineasDeSuBitacora)
{
    Graba_Modo(4);
    Abre(QString());
    Control<QRadioButton>("MODO_4")->click();
    ventana->cmdEXPORTA_Click();
    auto mensajes = dialogos.Toma_Mensajes();
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes.at(0).tipo, Tipo_Mensaje::Aviso);
    EXPECT_EQ(mensajes.at(0).titulo, QStringLiteral("Proceso terminado"));
    const QString texto = mensajes.at(0).texto;
    EXPECT_TRUE(texto.startsWith(QStringLiteral("\"Carga fin de día\" terminó bien (estado de salida 0)."))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Lo que escribió en la bitácora ") + Bitacora_Ventana() + QStringLiteral(":\n")));
    const QStringList escritas = Bitacora().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Guards the loop below, which would pass without checking anything if the log were empty.
    ASSERT_GE(escritas.size(), 3);
    // The log ends its lines with a carriage return and a line feed and the box with a line feed
    // alone, so they are compared line by line; the last one may close the text with nothing after
    // it.
    for (const QString& linea : escritas) EXPECT_TRUE(texto.contains(linea + QLatin1Char('\n')) || texto.endsWith(linea)) << linea.toStdString();
    EXPECT_FALSE(texto.contains(bd->Clave()));

    // The log off: the run's lines are still told, and said not to be kept.
    Control<QCheckBox>("BITACORA")->setChecked(false);
    ventana->cmdEXPORTA_Click();
    mensajes = dialogos.Toma_Mensajes();
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_TRUE(mensajes.at(0).texto.contains(QStringLiteral("(desactivada, no se guardó):\n"))) << mensajes.at(0).texto.toStdString();
    EXPECT_TRUE(mensajes.at(0).texto.contains(QStringLiteral(" CARGA FIN DE DÍA\n")));
    // Compared with the lines kept from the first run: the second, with the log off, must not have
    // added any.
    EXPECT_EQ(Bitacora().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts), escritas) << "nothing more was written";
    // Turns the log back on, because the run before went with it off and the third one is to be
    // logged.
    Graba_Bitacora_Activa(true);

    // A run that fails: its error in the run log's words, status 1; the wait cursor during the run only.
    Graba_Modo(3);
    Sin_Lotes_Pendientes();
    // Left empty until the job runs, so a run that never reached the job is told apart from one
    // that showed the wrong cursor. The job fills it through a reference, which is valid because
    // the run finishes inside cmdEXPORTA_Click().
    std::optional<Qt::CursorShape> cursor;
    Tabla_Ejecucion().pdv_fin_dia = [&cursor](const ParametrosTrabajo&) {
        const QCursor* c = QGuiApplication::overrideCursor();
        cursor = c ? c->shape() : Qt::ArrowCursor;
        ResultadoTrabajo r;
        r.errores << QStringLiteral("PASO01: falló");
        return r;
    };
    Abre(QString());
    Control<QRadioButton>("MODO_3")->click();
    // Without this, a cursor left over from an earlier step could pass for the one set by the run.
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    ventana->cmdEXPORTA_Click();
    ASSERT_TRUE(cursor.has_value());
    EXPECT_EQ(*cursor, Qt::WaitCursor) << "the wait cursor while the run works";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "and not after it";
    mensajes = dialogos.Toma_Mensajes();
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes.at(0).tipo, Tipo_Mensaje::Error);
    EXPECT_EQ(mensajes.at(0).titulo, QStringLiteral("ERROR"));
    EXPECT_TRUE(mensajes.at(0).texto.contains(QStringLiteral("\"Generación de fin de día\" terminó con errores (estado de salida 1).")))
        << mensajes.at(0).texto.toStdString();
    EXPECT_TRUE(mensajes.at(0).texto.contains(QStringLiteral("       ERROR: PASO01: falló"))) << mensajes.at(0).texto.toStdString();
    EXPECT_FALSE(ventana->Terminado());
}

// A long run's box shows its last lines and how many came before.
TEST_F(VentanaSync, UnaCorridaLargaMuestraSusUltimasLineas)
{
    QStringList lineas;
    // Builds 45 numbered lines with the second padded to two digits, so number 7 carries 10:55:07.
    // The number at the end of each tells which ones were kept.
    for (int i = 1; i <= 45; ++i) lineas << QStringLiteral("2026-12-16 10:55:%1       línea %2").arg(i % 60, 2, 10, QLatin1Char('0')).arg(i);
    const QString texto = Texto_Resultado(2, false, QStringLiteral("PASO03: falló"), lineas, 1, QStringLiteral("/x/KVL_SYNC.Bit"), true);
    EXPECT_TRUE(texto.startsWith(QStringLiteral("PASO03: falló\n\n\"Carga inicio de día\" terminó con errores (estado de salida 1).\n\n"
                                                "Lo que escribió en la bitácora /x/KVL_SYNC.Bit:\n(15 líneas anteriores)\n")))
        << texto.toStdString();
    // The line feed in the searched text makes the number exact; a search for a shorter number
    // without it could match the start of a longer one.
    EXPECT_FALSE(texto.contains(QStringLiteral("línea 15\n")));
    EXPECT_TRUE(texto.contains(QStringLiteral("línea 16\n")));
    EXPECT_TRUE(texto.endsWith(QStringLiteral("línea 45")));
}

// A connection the server refuses is told in Spanish: which database on which server, why, and
// which of the mode's settings to look at and where they are kept; never the client library's
// English nor a password. Put right, the next run from the same window completes.
struct CasoConexionVentana {
    const char* nombre;
    const char* caja;      // the box typed wrong
    const char* valor;     // nullptr: a socket folder with no server
    const char* motivo;
    const char* ajuste;
};

class ConexionVentanaSync : public CorridaVentanaSync, public ::testing::WithParamInterface<CasoConexionVentana> {};

TEST_P(ConexionVentanaSync, UnaConexionRechazadaSeDiceEnEspanolConSuAjuste)
{
    const CasoConexionVentana c = GetParam();
    Graba_Modo(4);
    Abre(QString());
    Control<QRadioButton>("MODO_4")->click();
    QLineEdit* caja = Caja(c.caja);
    // The good value is kept before spoiling the box, so the second run differs from the first in
    // that box alone.
    const QString bueno = caja->text();
    const QString malo = c.valor ? QString::fromUtf8(c.valor) : carpeta.filePath(QStringLiteral("sin_servidor"));
    caja->setText(malo);
    ventana->cmdEXPORTA_Click();
    auto mensajes = dialogos.Toma_Mensajes();
    ASSERT_EQ(mensajes.size(), 1u);
    const QString texto = mensajes.at(0).texto;
    EXPECT_EQ(mensajes.at(0).tipo, Tipo_Mensaje::Error);
    // Only one box is wrong in each case, so the message must name the bad value in its place and
    // the good one in the other; with a wrong password both server and database are the good ones.
    const QString servidor = QString::fromUtf8(c.caja) == QLatin1String("SRV_NAME") ? malo : Socket_Cluster_Pruebas();
    const QString base = QString::fromUtf8(c.caja) == QLatin1String("DB_NAME") ? malo : bd->Nombre();
    EXPECT_TRUE(texto.startsWith(QStringLiteral("No se pudo conectar a la base de datos %1 en %2: %3. Revise %4 de \"Carga fin de día\" en "
                                                "la ventana de KVL_SYNC; se guardan en %5, sección Par4.")
                                     .arg(base, servidor, QString::fromUtf8(c.motivo), QString::fromUtf8(c.ajuste),
                                          QDir::toNativeSeparators(Archivo_Ajustes()))))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("terminó con errores (estado de salida 1)")));
    // Pieces of the client library's own messages. Finding one would mean that its text had been
    // passed on untranslated.
    for (const char* ingles : {"connection to server", "No such file", "Is the server running", "authentication failed", "FATAL", "does not exist"})
        EXPECT_FALSE(texto.contains(QLatin1String(ingles))) << ingles << ": " << texto.toStdString();
    EXPECT_FALSE(texto.contains(bd->Clave()));
    // Asked only for the password, because a wrong server or database does have to appear in the
    // message.
    if (QString::fromUtf8(c.caja) == QLatin1String("PWD")) EXPECT_FALSE(texto.contains(malo));
    EXPECT_FALSE(Bitacora().contains(QStringLiteral("connection to server")));

    caja->setText(bueno);
    // The failed run also saved the bad value, so this one proves that the corrected box is what
    // counts and that the same window can run again after a failure.
    ventana->cmdEXPORTA_Click();
    mensajes = dialogos.Toma_Mensajes();
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes.at(0).tipo, Tipo_Mensaje::Aviso) << mensajes.at(0).texto.toStdString();
    EXPECT_TRUE(mensajes.at(0).texto.startsWith(QStringLiteral("\"Carga fin de día\" terminó bien (estado de salida 0).")));
}

// The wrong password points at two boxes, user and password, because the server does not say which
// of them it refused; the other two cases point at one.
INSTANTIATE_TEST_SUITE_P(
    Sync, ConexionVentanaSync,
    ::testing::Values(CasoConexionVentana{"SinServidor", "SRV_NAME", nullptr,
                                          "el servidor de base de datos no está en marcha o no escucha en esa dirección",
                                          "\"Nombre servidor :\" (SRV_NAME)"},
                      CasoConexionVentana{"ClaveErrada", "PWD", "Otra#Clave9", "el servidor no aceptó el usuario o la contraseña",
                                          "\"Usuario :\" (USR_NAME) y \"Contraseña :\" (PWD)"},
                      CasoConexionVentana{"SinBase", "DB_NAME", "kvl_no_existe", "la base de datos no existe en ese servidor",
                                          "\"Base de datos :\" (DB_NAME)"}),
    [](const ::testing::TestParamInfo<CasoConexionVentana>& i) { return std::string(i.param.nombre); });

}  // namespace
