#include "general/selUSUARIO.h"

#include "frame/Conexion.h"
#include "frame/Dialogos.h"
#include "frame/Entradas.h"
#include "frame/Inicio.h"
#include "frame/Listas.h"
#include "frame/Literales.h"
#include "frame/Sistema.h"
#include "frame/Teclas.h"
#include "general/frmMenu.h"
#include "general/selACCESO_GEN.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

#include <array>

namespace {

const QString Texto_Administrador_BD = QStringLiteral(
    "No puede agregar el usuario administrador de la base de datos (sa) como usuario del sistema, DEFINA OTRO USUARIO");

// The login name is a role name: kept to what needs no quoting rules beyond the double quotes.
bool Nombre_Valido(const QString& login)
{
    static const QRegularExpression re(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    return login.size() <= 63 && re.match(login).hasMatch();
}

// The server's own administrator: "sa" on the original server, the superuser "postgres" here.
bool Es_Administrador_BD(const QString& login)
{
    return login == QLatin1String("sa") || login == QLatin1String("postgres");
}

// The server's roles and the system's own: the login functions refuse them as well.
bool Es_Reservado(const QString& login)
{
    return login.startsWith(QLatin1String("pg_")) || login.startsWith(QLatin1String("kvl_"));
}

// Logins are made, changed and dropped only by the database's login functions (no login may hold
// CREATEROLE); they run inside the save's transaction, with the user's row and companies.
bool Ejecuta_Login(const QString& funcion, const QString& parametros)
{
    return Ejecuta_SQL(QStringLiteral("SELECT ") + funcion + QLatin1Char('(') + parametros + QStringLiteral(");"));
}

// A blank is refused as it is typed; letters are shown in lower case, as the login is stored.
class FiltroUsuario final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
        const QString texto = k->text();
        if (texto == QLatin1String(" ")) {
            Muestra_Error(QStringLiteral("En el usuario no puede utilizar espacios en blanco!"));
            return true;
        }
        if (texto.size() == 1 && texto != texto.toLower()) {
            static_cast<QLineEdit*>(objeto)->insert(texto.toLower());
            return true;
        }
        return false;
    }
};

}  // namespace

struct selUSUARIO::Privado {
    QLineEdit* USUARIO = nullptr;
    QLineEdit* CLAVE_ACCESO = nullptr;
    QLineEdit* NOMBRES_USUARIO = nullptr;
    QLineEdit* APELLIDOS_USUARIO = nullptr;
    QGroupBox* frmOPC = nullptr;
    std::array<QCheckBox*, 5> derechos{};  // ADM, OPE, AUT, IMP, COS
    QGroupBox* frmUSR_EMP = nullptr;
    ListaRegistros* EMPRESA = nullptr;

    QString Login() const { return USUARIO->text().toLower(); }
};

selUSUARIO::selUSUARIO(QWidget* parent)
    : FormaCatalogo(QStringLiteral("selUSUARIO"), QStringLiteral("Usuarios del sistema"), parent),
      d(std::make_unique<Privado>())
{
    Por_Empresa = false;
    Derecho_Forma.clear();
    Acepta_Consulta = true;
    resize(width(), Pixeles(8700));

    // 63: the longest role name the server takes (the column's length as well).
    d->USUARIO = Agrega_Texto(QStringLiteral("USUARIO"), QStringLiteral("Usuario :"), 63, true);
    d->USUARIO->installEventFilter(new FiltroUsuario(d->USUARIO));
    d->CLAVE_ACCESO = Agrega_Texto(QStringLiteral("CLAVE_ACCESO"), QStringLiteral("Contraseña :"), 255, false);
    d->CLAVE_ACCESO->setEchoMode(QLineEdit::Password);
    d->CLAVE_ACCESO->setStyleSheet(QStringLiteral("lineedit-password-character: 8226"));
    QFont tahoma = d->CLAVE_ACCESO->font();
    tahoma.setFamily(QStringLiteral("Tahoma"));
    d->CLAVE_ACCESO->setFont(tahoma);
    d->NOMBRES_USUARIO = Agrega_Texto(QStringLiteral("NOMBRES_USUARIO"), QStringLiteral("Nombres :"), 80, true);
    d->APELLIDOS_USUARIO = Agrega_Texto(QStringLiteral("APELLIDOS_USUARIO"), QStringLiteral("Apellidos :"), 80, true);

    d->frmOPC = new QGroupBox(QStringLiteral("       Operaciones permitidas en el sistema"), Mantenimiento);
    d->frmOPC->setObjectName(QStringLiteral("frmOPC"));
    auto* opciones = new QVBoxLayout(d->frmOPC);
    static const std::pair<const char*, const char*> derechos[] = {
        {"PERMITE_ADM", "Administración de catálogos"},
        {"PERMITE_OPE", "Registro de documentos"},
        {"PERMITE_AUT", "Autorización de documentos"},
        {"PERMITE_IMP", "Reimpresión de documentos"},
        {"PERMITE_COS", "Visualización de costos en productos"},
    };
    for (size_t i = 0; i < d->derechos.size(); ++i) {
        auto* caja = new QCheckBox(QString::fromUtf8(derechos[i].second), d->frmOPC);
        caja->setObjectName(QLatin1String(derechos[i].first));
        opciones->addWidget(caja);
        d->derechos[i] = caja;
    }
    Agrega_Detalle(d->frmOPC, false);

    d->frmUSR_EMP = new QGroupBox(QStringLiteral("       Empresas disponibles"), Mantenimiento);
    d->frmUSR_EMP->setObjectName(QStringLiteral("frmUSR_EMP"));
    auto* empresas = new QVBoxLayout(d->frmUSR_EMP);
    d->EMPRESA = new ListaRegistros(d->frmUSR_EMP);
    d->EMPRESA->setObjectName(QStringLiteral("EMPRESA"));
    d->EMPRESA->setAccessibleName(QStringLiteral("Empresas disponibles"));
    empresas->addWidget(d->EMPRESA);
    Agrega_Detalle(d->frmUSR_EMP, true);
    connect(d->EMPRESA, &ListaRegistros::itemChanged, this, [this](ItemLista* item, int columna) {
        if (columna == 0) EMPRESA_ItemCheck(item);
    });

    Agrega_Opcion(QStringLiteral("Opcion"), QStringLiteral("&X Opción"), QStringLiteral("X"));
    // A company added, changed or removed while the form is open shows in its list at once.
    if (auto* menu = dynamic_cast<frmMenu*>(Forma_Principal))
        connect(menu, &frmMenu::Empresas_Cambiadas, this, [this] { Actualiza_empresas(); });
}

selUSUARIO::~selUSUARIO() = default;

void selUSUARIO::showEvent(QShowEvent* evento)
{
    FormaCatalogo::showEvent(evento);
    // The picture list of the toolbar exists once the form has loaded.
    Asigna_Imagen_Boton(Opciones, 11, QStringLiteral("CUSTOM1"));
}

void selUSUARIO::Datos_seleccion()
{
    Tabla_Forma = QStringLiteral("GN_USUARIO");
    Limpia_Columnas();
    Define_Columna(QStringLiteral("USUARIO"), QStringLiteral("Usuario"), 1000, 0, QStringLiteral("C"), 80, 0);
    Define_Columna(QStringLiteral("NOMBRES_USUARIO"), QStringLiteral("Nombres"), 2500, 0, QStringLiteral("C"), 80, 0);
    Define_Columna(QStringLiteral("APELLIDOS_USUARIO"), QStringLiteral("Apellidos"), 2500, 0, QStringLiteral("C"), 80, 0);
    Orden_Lista = QStringLiteral("1");
}

void selUSUARIO::Refresh_data() {}

// Filled once per load, after the list headers.
void selUSUARIO::Llena_Combos() { Llena_empresas(); }

void selUSUARIO::Llena_empresas()
{
    QSignalBlocker bloqueo(d->EMPRESA);
    Agrega_SQL(QStringLiteral("SELECT CODIGO_EMPRESA"));
    Agrega_SQL(QStringLiteral("     , NOMBRE_EMPRESA"));
    Agrega_SQL(QStringLiteral("  FROM GN_EMPRESA"));
    Agrega_SQL(QStringLiteral(" WHERE ESTADO_EMPRESA = 'A'"));
    // In key order, as the original server returned the rows of its keyed table.
    Llena_Lista_Marcable(d->EMPRESA, {{QStringLiteral("Código"), 990}, {QStringLiteral("Nombre"), 3000}},
                         QStringLiteral(" ORDER BY CODIGO_EMPRESA"));
}

void selUSUARIO::Actualiza_empresas()
{
    // The marks the user has set and not yet saved stay on the companies still listed.
    QStringList marcadas;
    for (int i = 1; i <= d->EMPRESA->Total_Filas(); ++i)
        if (d->EMPRESA->Item(i)->checkState(0) == Qt::Checked) marcadas << d->EMPRESA->Item(i)->text(0);
    Llena_empresas();
    QSignalBlocker bloqueo(d->EMPRESA);
    for (int i = 1; i <= d->EMPRESA->Total_Filas(); ++i)
        if (marcadas.contains(d->EMPRESA->Item(i)->text(0))) d->EMPRESA->Item(i)->setCheckState(0, Qt::Checked);
}

// ---------------------------------------------------------------------------------------------
// Modes and the detail

void selUSUARIO::Habilita_Campos()
{
    FormaCatalogo::Habilita_Campos();
    // The login name never changes once the user exists.
    d->USUARIO->setEnabled(Modo_Forma == 1);
    d->frmOPC->setEnabled(Modo_Forma != 2);
    d->frmUSR_EMP->setEnabled(Modo_Forma != 2);
}

QWidget* selUSUARIO::Campo_Foco_Modificar() const { return d->NOMBRES_USUARIO; }

void selUSUARIO::Limpiar()
{
    FormaCatalogo::Limpiar();
    for (QCheckBox* caja : d->derechos) caja->setChecked(false);
    QSignalBlocker bloqueo(d->EMPRESA);
    for (int i = 1; i <= d->EMPRESA->Total_Filas(); ++i) d->EMPRESA->Item(i)->setCheckState(0, Qt::Unchecked);
}

void selUSUARIO::Registros_ItemClick(ItemLista* item)
{
    d->CLAVE_ACCESO->clear();
    if (Registros->Total_Filas() == 0) {
        Limpiar();
        return;
    }
    if (!item) return;
    d->USUARIO->setText(item->text(0));
    d->NOMBRES_USUARIO->setText(item->text(1));
    d->APELLIDOS_USUARIO->setText(item->text(2));
    LeeData();
}

void selUSUARIO::LeeData()
{
    const QString usuario = Convierte_Texto_SQL(d->Login());
    Agrega_SQL(QStringLiteral("SELECT PERMITE_ADM"));
    Agrega_SQL(QStringLiteral("     , PERMITE_OPE"));
    Agrega_SQL(QStringLiteral("     , PERMITE_AUT"));
    Agrega_SQL(QStringLiteral("     , PERMITE_IMP"));
    Agrega_SQL(QStringLiteral("     , PERMITE_COS"));
    Agrega_SQL(QStringLiteral("  FROM GN_USUARIO"));
    if (Abre_Consulta(QStringLiteral(" WHERE USUARIO = ") + usuario)) {
        for (size_t i = 0; i < d->derechos.size(); ++i)
            d->derechos[i]->setChecked(Formatea_Campo(static_cast<int>(i) + 1).toInt() != 0);
    }

    // Set from code: no question is asked.
    QSignalBlocker bloqueo(d->EMPRESA);
    for (int i = 1; i <= d->EMPRESA->Total_Filas(); ++i) d->EMPRESA->Item(i)->setCheckState(0, Qt::Unchecked);
    Agrega_SQL(QStringLiteral("SELECT CODIGO_EMPRESA"));
    Agrega_SQL(QStringLiteral("  FROM GN_USUARIO_EMPRESA"));
    if (!Abre_Consulta(QStringLiteral(" WHERE USUARIO = ") + usuario)) return;
    for (; !Resultado_BD.Fin(); Resultado_BD.MoveNext()) {
        const QString codigo = Formatea_Campo(1);
        // A company that is not active has no item: passed over.
        for (int i = 1; i <= d->EMPRESA->Total_Filas(); ++i) {
            ItemLista* item = d->EMPRESA->Item(i);
            if (item->text(0) == codigo) {
                item->setCheckState(0, Qt::Checked);
                break;
            }
        }
    }
}

void selUSUARIO::EMPRESA_ItemCheck(ItemLista* item)
{
    if (!item || item->checkState(0) == Qt::Checked) return;
    const QString pregunta = QStringLiteral("Esta seguro de eliminar el acceso del usuario: ") + d->USUARIO->text().trimmed()
        + QStringLiteral(" a la empresa: ") + item->text(0) + QStringLiteral(" ?");
    if (Muestra_Confirmacion(pregunta, false) == Boton_Si) {
        Agrega_SQL(QStringLiteral("DELETE FROM GN_USUARIO_EMPRESA"));
        Agrega_SQL(QStringLiteral(" WHERE USUARIO = ") + Convierte_Texto_SQL(d->Login()));
        if (Ejecuta_SQL(QStringLiteral("   AND CODIGO_EMPRESA = ") + Convierte_Texto_SQL(item->text(0)))) return;
    }
    QSignalBlocker bloqueo(d->EMPRESA);
    item->setCheckState(0, Qt::Checked);
}

void selUSUARIO::Opcion_Extra(const QString& clave)
{
    if (clave != QLatin1String("Opcion")) return;
    {
        selACCESO_GEN forma(this);
        Dialogos().Ejecuta_Modal(forma);
    }
    // That form leaves the program in modify mode; this one takes its own back from its frame.
    Asigna_Modo(Mantenimiento);
    LeeData();
}

// ---------------------------------------------------------------------------------------------
// The save

bool selUSUARIO::Valida_Campos()
{
    QString mensaje;
    if (Valida_Requerido(d->USUARIO, nullptr, 0, false, mensaje, false)) return false;
    const QString login = d->Login();
    // Nothing to act on (delete mode after the last user went).
    if (login.isEmpty()) return false;
    auto rechaza = [this](const QString& texto) {
        Muestra_Error(texto);
        if (d->USUARIO->isEnabled()) d->USUARIO->setFocus();
        return false;
    };
    if (Es_Administrador_BD(login)) return rechaza(Texto_Administrador_BD);
    if (Es_Reservado(login))
        return rechaza(QStringLiteral("El usuario ") + login + QStringLiteral(" está reservado, DEFINA OTRO USUARIO"));
    if (!Nombre_Valido(login))
        return rechaza(QStringLiteral("El usuario solo puede tener letras sin tilde, números y el carácter _, y no puede "
                                      "empezar con un número, DEFINA OTRO USUARIO"));
    if (Modo_Forma == 1) {
        if (Valida_Requerido(d->CLAVE_ACCESO, nullptr, 0, false, mensaje, false)) return false;
        // The login dialog trims what is typed: a password of blanks could never be entered.
        if (d->CLAVE_ACCESO->text().trimmed().isEmpty()) {
            QApplication::beep();
            d->CLAVE_ACCESO->setFocus();
            return false;
        }
    }
    if (Valida_Requerido(d->NOMBRES_USUARIO, nullptr, 0, false, mensaje, false)) return false;
    if (Valida_Requerido(d->APELLIDOS_USUARIO, nullptr, 0, false, mensaje, false)) return false;
    return true;
}

bool selUSUARIO::Graba()
{
    switch (Modo_Forma) {
    case 1: return Nuevo_usuario();
    case 2: return Elimina_usuario();
    case 3: return Cambia_usuario();
    default: return true;  // query mode: nothing written, the list is read again
    }
}

bool selUSUARIO::Nuevo_usuario()
{
    const QString login = d->Login();
    // The literals first: a name's apostrophe is replaced, with its warning, before anything is sent.
    const QString usuario = Convierte_Texto_SQL(login);
    const QString nombres = Convierte_Texto_SQL(d->NOMBRES_USUARIO);
    const QString apellidos = Convierte_Texto_SQL(d->APELLIDOS_USUARIO);
    // Trimmed as the login dialog trims it, and not altered otherwise.
    const QString verificador = Cifra_Clave(login, d->CLAVE_ACCESO->text().trimmed());
    if (verificador.isEmpty()) return false;

    Transaccion transaccion;
    if (!transaccion.Abierta()) return false;
    Agrega_SQL(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO"));
    Agrega_SQL(QStringLiteral("     , NOMBRES_USUARIO"));
    Agrega_SQL(QStringLiteral("     , APELLIDOS_USUARIO"));
    Agrega_SQL(QStringLiteral("     , PERMITE_ADM"));
    Agrega_SQL(QStringLiteral("     , PERMITE_OPE"));
    Agrega_SQL(QStringLiteral("     , PERMITE_AUT"));
    Agrega_SQL(QStringLiteral("     , PERMITE_IMP"));
    Agrega_SQL(QStringLiteral("     , PERMITE_COS)"));
    Agrega_SQL(QStringLiteral("SELECT ") + usuario);
    Agrega_SQL(QStringLiteral("     , ") + nombres);
    Agrega_SQL(QStringLiteral("     , ") + apellidos);
    for (QCheckBox* caja : d->derechos)
        Agrega_SQL(QStringLiteral("     , ") + Convierte_Numero_SQL(caja->isChecked() ? QStringLiteral("1") : QStringLiteral("0")));
    const bool hecho = Ejecuta_SQL(QString())
        && Ejecuta_Login(QStringLiteral("kvl_crea_login"), QStringLiteral("p_login => ") + usuario
                             + QStringLiteral(", p_verificador => ") + Convierte_Texto_SQL(verificador))
        && Graba_USR_EMP();
    return hecho && transaccion.Confirma();
}

bool selUSUARIO::Cambia_usuario()
{
    const QString login = d->Login();
    const QString usuario = Convierte_Texto_SQL(login);
    const QString nombres = Convierte_Texto_SQL(d->NOMBRES_USUARIO);
    const QString apellidos = Convierte_Texto_SQL(d->APELLIDOS_USUARIO);
    const QString clave = d->CLAVE_ACCESO->text().trimmed();
    QString verificador;
    if (!clave.isEmpty()) {
        verificador = Cifra_Clave(login, clave);
        if (verificador.isEmpty()) return false;
    }
    static const char* const columnas[] = {"PERMITE_ADM", "PERMITE_OPE", "PERMITE_AUT", "PERMITE_IMP", "PERMITE_COS"};

    Transaccion transaccion;
    if (!transaccion.Abierta()) return false;
    Agrega_SQL(QStringLiteral("UPDATE GN_USUARIO"));
    Agrega_SQL(QStringLiteral("   SET NOMBRES_USUARIO   = ") + nombres);
    Agrega_SQL(QStringLiteral("     , APELLIDOS_USUARIO = ") + apellidos);
    for (size_t i = 0; i < d->derechos.size(); ++i)
        Agrega_SQL(QStringLiteral("     , ") + QLatin1String(columnas[i]) + QStringLiteral("       = ")
                   + Convierte_Numero_SQL(d->derechos[i]->isChecked() ? QStringLiteral("1") : QStringLiteral("0")));
    if (!Ejecuta_SQL(QStringLiteral(" WHERE USUARIO           = ") + usuario)) return false;
    if (!clave.isEmpty()
        && !Ejecuta_Login(QStringLiteral("kvl_cambia_clave"), QStringLiteral("p_login => ") + usuario
                              + QStringLiteral(", p_verificador => ") + Convierte_Texto_SQL(verificador))) {
        transaccion.Deshace();
        Muestra_Error(QStringLiteral("La contraseña no se pudo modificar, sigue activa la contraseña anterior."));
        return false;
    }
    if (!Graba_USR_EMP() || !transaccion.Confirma()) return false;
    d->CLAVE_ACCESO->clear();
    // The program's own login keeps working if the connection has to be opened again.
    if (!clave.isEmpty() && login == Usuario_BD) Clave_BD = clave;
    return true;
}

bool selUSUARIO::Elimina_usuario()
{
    const QString login = d->Login();
    if (login == Usuario_BD) {
        Muestra_Error(QStringLiteral("No puede eliminar el usuario con el que está conectado: ") + login
                      + QStringLiteral(", INGRESE AL SISTEMA CON OTRO USUARIO PARA ELIMINARLO."));
        return false;
    }
    const QString usuario = Convierte_Texto_SQL(login);

    Transaccion transaccion;
    if (!transaccion.Abierta()) return false;
    Agrega_SQL(QStringLiteral("DELETE FROM GN_USUARIO"));
    bool hecho = Ejecuta_SQL(QStringLiteral(" WHERE USUARIO = ") + usuario);
    // A row left without its login (made outside the system) can still be removed.
    if (hecho && Existen_Registros(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ") + usuario))
        hecho = Ejecuta_Login(QStringLiteral("kvl_elimina_login"), QStringLiteral("p_login => ") + usuario);
    return hecho && Graba_USR_EMP() && transaccion.Confirma();
}

bool selUSUARIO::Graba_USR_EMP()
{
    const QString usuario = Convierte_Texto_SQL(d->Login());
    if (Modo_Forma == 2 || Modo_Forma == 3) {
        Agrega_SQL(QStringLiteral("DELETE FROM GN_USUARIO_EMPRESA"));
        if (!Ejecuta_SQL(QStringLiteral(" WHERE USUARIO = ") + usuario)) return false;
    }
    if (Modo_Forma == 1 || Modo_Forma == 3) {
        for (int i = 1; i <= d->EMPRESA->Total_Filas(); ++i) {
            const ItemLista* item = d->EMPRESA->Item(i);
            if (item->checkState(0) != Qt::Checked) continue;
            Agrega_SQL(QStringLiteral("INSERT INTO GN_USUARIO_EMPRESA"));
            Agrega_SQL(QStringLiteral("     ( USUARIO"));
            Agrega_SQL(QStringLiteral("     , CODIGO_EMPRESA)"));
            Agrega_SQL(QStringLiteral("SELECT ") + usuario);
            if (!Ejecuta_SQL(QStringLiteral("     , ") + Convierte_Texto_SQL(item->text(0)))) return false;
        }
    }
    return true;
}
