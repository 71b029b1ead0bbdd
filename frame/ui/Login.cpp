#include "frame/ui/Login.h"

#include "frame/db/ArchivoINI.h"
#include "frame/db/Conexion.h"
#include "frame/ui/ModoForma.h"
#include "frame/ui/Sistema.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <sqlite3.h>

#include <cstdlib>
#include <optional>

QString Ruta_Reportes;

namespace {

// State of the dialog that outlives each showing.
bool linea_usada = false;
QString dsn_punto_venta;
std::optional<QString> linea_comandos;

// A program of the system that starts another hands it the password here, never on the command line.
constexpr const char* Variable_Clave = "KVL_SESION_CLAVE";

QString Con_Separador(QString carpeta)
{
    if (!carpeta.endsWith(QLatin1Char('/'))) carpeta += QLatin1Char('/');
    return carpeta;
}

// The driver of a capture-file data source, null when no such source is defined. Sources are
// defined as the ODBC driver manager defines them: a section named after the source, with its
// "Driver", in the user's data-source file ($ODBCINI, else ~/.odbc.ini) or the machine's
// ($ODBCSYSINI/odbc.ini, else /etc/odbc.ini); the user's definition wins.
QString Controlador_Fuente(const QString& fuente)
{
    const QString sistema = qEnvironmentVariableIsEmpty("ODBCSYSINI")
        ? QStringLiteral("/etc/odbc.ini")
        : Con_Separador(qEnvironmentVariable("ODBCSYSINI")) + QStringLiteral("odbc.ini");
    const QString usuario = qEnvironmentVariableIsEmpty("ODBCINI")
        ? QDir::homePath() + QStringLiteral("/.odbc.ini")
        : qEnvironmentVariable("ODBCINI");
    for (const QString& nombre : {usuario, sistema}) {
        QFile archivo(nombre);
        if (!archivo.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
        bool en_fuente = false;
        QString controlador;
        for (const QByteArray& bruta : archivo.readAll().split('\n')) {
            const QString linea = QString::fromUtf8(bruta).trimmed();
            if (linea.startsWith(QLatin1Char('[')) && linea.endsWith(QLatin1Char(']'))) {
                if (en_fuente) break;
                en_fuente = linea.mid(1, linea.size() - 2).trimmed().compare(fuente, Qt::CaseInsensitive) == 0;
                if (en_fuente) controlador = QLatin1String("");
                continue;
            }
            const qsizetype igual = linea.indexOf(QLatin1Char('='));
            if (en_fuente && igual > 0
                && linea.left(igual).trimmed().compare(QLatin1String("Driver"), Qt::CaseInsensitive) == 0)
                controlador = linea.mid(igual + 1).trimmed();
        }
        if (!controlador.isNull()) return controlador;
    }
    return {};
}

}  // namespace

QString Linea_Comandos()
{
    if (linea_comandos) return *linea_comandos;
    QStringList argumentos = QCoreApplication::arguments();
    if (!argumentos.isEmpty()) argumentos.removeFirst();
    return argumentos.join(QLatin1Char(' '));
}

void Asigna_Linea_Comandos(const QString& linea) { linea_comandos = linea; }

void Reinicia_Linea_Comandos()
{
    linea_usada = false;
    linea_comandos.reset();
}

struct LOGIN::Privado {
    QLineEdit* txtUSER = nullptr;
    QLineEdit* txtPASSWORD = nullptr;
    QPushButton* lblAceptar = nullptr;
    QPushButton* lblCancelar = nullptr;
    bool aceptado = false;
    bool aceptar_al_mostrar = false;
    bool cerrado = false;
};

LOGIN::LOGIN(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , d(std::make_unique<Privado>())
{
    setObjectName(QStringLiteral("LOGIN"));
    setWindowTitle(Descripcion_Programa());

    auto* lblUSER = new QLabel(QStringLiteral("Usuario "), this);
    lblUSER->setObjectName(QStringLiteral("lblUSER"));
    lblUSER->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    d->txtUSER = new QLineEdit(this);
    d->txtUSER->setObjectName(QStringLiteral("txtUSER"));
    d->txtUSER->setMaxLength(80);
    d->txtUSER->setFrame(false);
    lblUSER->setBuddy(d->txtUSER);

    auto* lblPWD = new QLabel(QStringLiteral("Contraseña "), this);
    lblPWD->setObjectName(QStringLiteral("lblPWD"));
    lblPWD->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    d->txtPASSWORD = new QLineEdit(this);
    d->txtPASSWORD->setObjectName(QStringLiteral("txtPASSWORD"));
    d->txtPASSWORD->setMaxLength(80);
    d->txtPASSWORD->setFrame(false);
    d->txtPASSWORD->setEchoMode(QLineEdit::Password);
    lblPWD->setBuddy(d->txtPASSWORD);

    // Label-like buttons: bold captions with a short line under them, in the highlight colour
    // while pointed at or focused.
    auto boton = [this](const QString& nombre, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nombre);
        b->setFlat(true);
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QStringLiteral(
            "QPushButton { font-weight: bold; border: none; border-bottom: 1px solid palette(window-text);"
            " color: palette(window-text); padding: 2px 6px; }"
            "QPushButton:hover, QPushButton:focus { color: palette(highlight);"
            " border-bottom-color: palette(highlight); }"));
        return b;
    };
    d->lblAceptar = boton(QStringLiteral("lblAceptar"), QStringLiteral("Aceptar"));
    d->lblCancelar = boton(QStringLiteral("lblCancelar"), QStringLiteral("Cancelar"));
    connect(d->lblAceptar, &QPushButton::clicked, this, [this] { Acepta(); });
    connect(d->lblCancelar, &QPushButton::clicked, this, [this] { reject(); });

    auto* Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QApplication::windowIcon().pixmap(64, 64).isNull()
                          ? style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(64, 64)
                          : QApplication::windowIcon().pixmap(64, 64));

    auto* rejilla = new QGridLayout(this);
    rejilla->addWidget(lblUSER, 0, 0);
    rejilla->addWidget(d->txtUSER, 0, 1);
    rejilla->addWidget(lblPWD, 1, 0);
    rejilla->addWidget(d->txtPASSWORD, 1, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(d->lblAceptar);
    botones->addWidget(d->lblCancelar);
    rejilla->addLayout(botones, 2, 0, 1, 2);
    rejilla->addWidget(Image1, 0, 2, 3, 1);
    setTabOrder(d->txtUSER, d->txtPASSWORD);
    setTabOrder(d->txtPASSWORD, d->lblAceptar);
    setTabOrder(d->lblAceptar, d->lblCancelar);

    // The dialog sees every key before its controls.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

    Lee_Archivo_INI();
    d->txtUSER->setText(Lee_Configuracion(QStringLiteral("Login"), QStringLiteral("Usr")));
    if (!linea_usada) {
        const QString linea = Linea_Comandos();
        const QByteArray clave_entorno = qgetenv(Variable_Clave);
        const int barra = linea.indexOf(QLatin1Char('/'));
        if (!linea.isEmpty() && barra >= 0) {
            d->txtUSER->setText(linea.left(barra));
            d->txtPASSWORD->setText(linea.mid(barra + 1));
            linea_usada = d->aceptar_al_mostrar = true;
        } else if (!linea.trimmed().isEmpty() && !clave_entorno.isNull()) {
            d->txtUSER->setText(linea.trimmed());
            d->txtPASSWORD->setText(QString::fromUtf8(clave_entorno));
            linea_usada = d->aceptar_al_mostrar = true;
        }
        // The password must not pass on to programs this one starts.
        if (!clave_entorno.isNull()) qunsetenv(Variable_Clave);
    }
}

LOGIN::~LOGIN() = default;

void LOGIN::Asigna_DSN()
{
    if (Titulo_Programa().toUpper() == QLatin1String("KVL_PV")) DSN_BD = dsn_punto_venta;
}

void LOGIN::Lee_Archivo_INI()
{
    if (const auto valores = ::Lee_Archivo_INI()) {
        if (valores->SQL) DSN_BD = *valores->SQL;
        if (valores->CRD) Ruta_Reportes = *valores->CRD;
        if (valores->POS) dsn_punto_venta = *valores->POS;
        Asigna_DSN();
        return;
    }
    Valores_INI omision;
    if (DSN_BD.trimmed().isEmpty()) DSN_BD = QStringLiteral("KVL");
    if (Ruta_Reportes.trimmed().isEmpty()) Ruta_Reportes = Carpeta_Reportes_Omision();
    if (dsn_punto_venta.trimmed().isEmpty()) dsn_punto_venta = QStringLiteral("KVL_PV");
    omision.SQL = DSN_BD;
    omision.CRD = Ruta_Reportes;
    omision.ACC = QStringLiteral("KVL_INF");
    omision.POS = dsn_punto_venta;
    // A failure has been told; this run goes on with the defaults it holds.
    Escribe_Archivo_INI(omision);
    Asigna_DSN();
}

void LOGIN::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (d->txtUSER->text().isEmpty()) d->txtUSER->setFocus();
    else if (d->txtPASSWORD->text().isEmpty()) d->txtPASSWORD->setFocus();
    if (d->aceptar_al_mostrar) {
        d->aceptar_al_mostrar = false;
        QTimer::singleShot(0, this, [this] { Acepta(); });
    }
}

bool LOGIN::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn && (objeto == d->txtUSER || objeto == d->txtPASSWORD)) {
        auto* caja = static_cast<QLineEdit*>(objeto);
        QTimer::singleShot(0, caja, [caja] { caja->selectAll(); });
    }
    if (evento->type() != QEvent::KeyPress) return QDialog::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    const auto mod = tecla->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if ((enter && !(mod & Qt::ShiftModifier) && Modo_Forma_De(this) != 4)
        || (mod == Qt::AltModifier && tecla->key() == Qt::Key_A)) {
        Acepta();
        return true;
    }
    if ((tecla->key() == Qt::Key_Escape && !(mod & Qt::ShiftModifier))
        || (mod == Qt::AltModifier && tecla->key() == Qt::Key_C)) {
        reject();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void LOGIN::Acepta()
{
    if (d->cerrado) return;
    d->txtUSER->setText(d->txtUSER->text().trimmed());
    d->txtPASSWORD->setText(d->txtPASSWORD->text().trimmed());
    if (d->txtUSER->text().isEmpty()) {
        QApplication::beep();
        d->txtUSER->setFocus();
        return;
    }
    Usuario_BD = d->txtUSER->text();
    Clave_BD = d->txtPASSWORD->text();
    d->aceptado = true;
    accept();
}

void LOGIN::done(int resultado)
{
    if (!d->cerrado) {
        d->cerrado = true;
        Guarda_Configuracion(QStringLiteral("Login"), QStringLiteral("Usr"), d->txtUSER->text());
        d->txtPASSWORD->clear();
        Apila_Valor(d->aceptado);
    }
    QDialog::done(resultado);
}

QString Lee_DSN_Access()
{
    const QString nombre = Ruta_Archivo_INI();
    const auto valores = ::Lee_Archivo_INI();
    if (!valores) {
        Muestra_Error(QStringLiteral("El archivo: ") + nombre
                      + QStringLiteral(", no se encontró por lo que no sera posible identificar el DSN para formatos "
                                       "ACCESS, AGREGE EL ARCHIVO CON LAS PARAMETRIZACIONES CORRECTAS"));
        return {};
    }
    const QString dsn = valores->ACC.value_or(QString());
    if (dsn.isEmpty()) {
        Muestra_Error(QStringLiteral("No se encontró la configuración para accesar datos en formato ACCESS (ACC=) en el "
                                     "archivo: ")
                      + nombre + QStringLiteral(", AGREGE LAS PARAMETRIZACIONES CORRECTAS EN EL ARCHIVO"));
        return {};
    }
    return Revisa_Fuente_Captura(dsn) ? dsn : QString();
}

bool Revisa_Fuente_Captura(const QString& dsn)
{
    const QString controlador = Controlador_Fuente(dsn);
    if (controlador.isNull()) {
        Muestra_Error(QStringLiteral("El DSN (") + dsn
                      + QStringLiteral(") indicado en archivo KVL.Ini no existe en la máquina, POR FAVOR DEFINALO ANTES "
                                       "DE UTILIZAR ESTA OPCION"));
        return false;
    }
    // The capture files are SQLite databases: the source is usable when its driver is SQLite's
    // and that driver opens a database.
    if (!controlador.contains(QLatin1String("sqlite"), Qt::CaseInsensitive)) {
        Muestra_Error(QStringLiteral("El controlador (") + controlador + QStringLiteral(") del DSN (") + dsn
                      + QStringLiteral(") no abre archivos de captura SQLite"));
        return false;
    }
    sqlite3* prueba = nullptr;
    const int resultado = sqlite3_open_v2(":memory:", &prueba, SQLITE_OPEN_READWRITE, nullptr);
    const QString falla = resultado == SQLITE_OK ? QString() : QString::fromUtf8(sqlite3_errstr(resultado));
    sqlite3_close(prueba);
    if (!falla.isEmpty()) {
        Muestra_Error(falla);
        return false;
    }
    return true;
}

bool Inicia_Programa_Sesion(const QString& programa)
{
    QProcess proceso;
    proceso.setProgram(programa);
    proceso.setArguments({Usuario_BD});
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QString::fromLatin1(Variable_Clave), Clave_BD);
    proceso.setProcessEnvironment(entorno);
    proceso.setWorkingDirectory(QFileInfo(programa).absolutePath());
    return proceso.startDetached();
}
