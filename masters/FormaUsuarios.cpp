/*
 * Keeps each system user as a row of tabla_ and as a login of the database, and changes both
 * together. Choosing a user in the list fills the boxes and reads the rights through Lee_Derechos;
 * saving goes through Valida_Campos and then, by mode, to the method that adds, changes or
 * deletes. Each of these opens its own transaction and confirms it last, so a failure at any step
 * leaves neither a row without its login nor the reverse. The check boxes in derechos and the
 * columns in columnas_derechos_ are matched by position.
 */
#include "masters/FormaUsuarios.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

const QString Texto_Administrador_BD = QStringLiteral(
    "No puede agregar el usuario administrador de la base de datos (sa) como usuario del sistema, DEFINA OTRO USUARIO");

// The login name is a role name: kept to what needs no quoting rules beyond the double quotes.
bool Nombre_Valido(const QString& login)
{
    // Expects lower case, which Login() gives. "ana_2" is accepted, "2ana" and "ana-2" are not,
    // and an accented letter is refused as well.
    static const QRegularExpression re(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    return login.size() <= 63 && re.match(login).hasMatch();
}

// The server's own administrator: "sa" on the original server, the superuser "postgres" here.
bool Es_Administrador_BD(const QString& login)
{
    // Compares the whole name, so "postgres1" is not caught. Like the next check it expects the
    // lower-case text of Login().
    return login == QLatin1String("sa") || login == QLatin1String("postgres");
}

// The server's roles and the system's own: the login functions refuse them as well.
bool Es_Reservado(const QString& login)
{
    return login.startsWith(QLatin1String("pg_")) || login.startsWith(QLatin1String("kvl_"));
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
        // Key combinations such as copy and paste go through untouched. Pasted text is therefore
        // not filtered here; Login() puts it in lower case and Nombre_Valido refuses its blanks at
        // the save.
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
        const QString texto = k->text();
        if (texto == QLatin1String(" ")) {
            Muestra_Error(QStringLiteral("En el usuario no puede utilizar espacios en blanco!"));
            return true;
        }
        // Keys that type nothing, such as the arrows, have an empty text and go on to the box.
        if (texto.size() == 1 && texto != texto.toLower()) {
            // The lower-case letter is inserted in place of the key and true stops the key itself,
            // or both would appear. The cast requires the filter to be installed on a QLineEdit
            // and nothing else.
            static_cast<QLineEdit*>(objeto)->insert(texto.toLower());
            return true;
        }
        return false;
    }
};

// The counterpart of Lee_Derechos, which takes a value other than 0 as a granted right.
QString Literal_Derecho(const QCheckBox* caja)
{
    return Convierte_Numero_SQL(caja->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace

FormaUsuarios::FormaUsuarios(const QString& nombre, const QString& tabla, QWidget* parent)
    : FormaCatalogo(nombre, QStringLiteral("Usuarios del sistema"), parent), tabla_(tabla)
{
    // The statements of this form find a user by USUARIO alone, with no company in the condition.
    Por_Empresa = false;
    Derecho_Forma.clear();
    Acepta_Consulta = true;

    // 63: the longest role name the server takes (the column's length as well).
    USUARIO = Agrega_Texto(QStringLiteral("USUARIO"), QStringLiteral("Usuario :"), 63, true);
    // The filter has the box as its parent, so it is destroyed with it.
    USUARIO->installEventFilter(new FiltroUsuario(USUARIO));
    // Not marked as required, because an empty box means "keep the password" when modifying;
    // Valida_Campos demands it for a new user.
    CLAVE_ACCESO = Agrega_Texto(QStringLiteral("CLAVE_ACCESO"), QStringLiteral("Contraseña :"), 255, false);
    CLAVE_ACCESO->setEchoMode(QLineEdit::Password);
    CLAVE_ACCESO->setStyleSheet(QStringLiteral("lineedit-password-character: 8226"));
    QFont tahoma = CLAVE_ACCESO->font();
    tahoma.setFamily(QStringLiteral("Tahoma"));
    CLAVE_ACCESO->setFont(tahoma);
    NOMBRES_USUARIO = Agrega_Texto(QStringLiteral("NOMBRES_USUARIO"), QStringLiteral("Nombres :"), 80, true);
    APELLIDOS_USUARIO = Agrega_Texto(QStringLiteral("APELLIDOS_USUARIO"), QStringLiteral("Apellidos :"), 80, true);
}

FormaUsuarios::~FormaUsuarios() = default;

void FormaUsuarios::Agrega_Derechos(const std::vector<Derecho>& lista)
{
    // Box i of derechos stands for column i of this list, and reading and writing rely on it. The
    // method is meant to be called once: a second call would replace the list but add to the
    // boxes.
    columnas_derechos_ = lista;
    frmOPC = new QGroupBox(QStringLiteral("       Operaciones permitidas en el sistema"), Mantenimiento);
    frmOPC->setObjectName(QStringLiteral("frmOPC"));
    auto* opciones = new QVBoxLayout(frmOPC);
    for (const Derecho& d : lista) {
        auto* caja = new QCheckBox(QString::fromUtf8(d.titulo), frmOPC);
        caja->setObjectName(QLatin1String(d.columna));
        opciones->addWidget(caja);
        derechos.push_back(caja);
    }
    Agrega_Detalle(frmOPC, false);
}

// The name in the form used for checks, statements and the login itself. Blanks are not trimmed
// but left for Nombre_Valido to refuse.
QString FormaUsuarios::Login() const { return USUARIO->text().toLower(); }

void FormaUsuarios::Datos_seleccion()
{
    Tabla_Forma = tabla_;
    Limpia_Columnas();
    // Registros_ItemClick takes these three columns as texts 0, 1 and 2, so their order cannot
    // change on its own.
    Define_Columna(QStringLiteral("USUARIO"), QStringLiteral("Usuario"), 1000, 0, QStringLiteral("C"), 80, 0);
    Define_Columna(QStringLiteral("NOMBRES_USUARIO"), QStringLiteral("Nombres"), 2500, 0, QStringLiteral("C"), 80, 0);
    Define_Columna(QStringLiteral("APELLIDOS_USUARIO"), QStringLiteral("Apellidos"), 2500, 0, QStringLiteral("C"), 80, 0);
    Orden_Lista = QStringLiteral("1");
}

void FormaUsuarios::Refresh_data() {}

// ---------------------------------------------------------------------------------------------
// Modes and the detail

void FormaUsuarios::Habilita_Campos()
{
    // The base class goes first, as the lines below correct the state it gives to the boxes.
    FormaCatalogo::Habilita_Campos();
    // The login name never changes once the user exists.
    USUARIO->setEnabled(Modo_Forma == 1);
    // The frame is there only after Agrega_Derechos has run, hence the test.
    if (frmOPC) frmOPC->setEnabled(Modo_Forma != 2);
}

// The login box is disabled when modifying, so the focus goes to the first box that can be typed
// into.
QWidget* FormaUsuarios::Campo_Foco_Modificar() const { return NOMBRES_USUARIO; }

void FormaUsuarios::Limpiar()
{
    FormaCatalogo::Limpiar();
    for (QCheckBox* caja : derechos) caja->setChecked(false);
}

void FormaUsuarios::Registros_ItemClick(ItemLista* item)
{
    // The password is never read back.
    CLAVE_ACCESO->clear();
    if (Registros->Total_Filas() == 0) {
        Limpiar();
        return;
    }
    // With users in the list but none chosen, the boxes keep their contents, apart from the
    // password already cleared.
    if (!item) return;
    USUARIO->setText(item->text(0));
    NOMBRES_USUARIO->setText(item->text(1));
    APELLIDOS_USUARIO->setText(item->text(2));
    // Comes after the login box is filled, since the rights are looked up by Login().
    LeeData();
}

void FormaUsuarios::LeeData() { Lee_Derechos(); }

// Reads the rights and the further columns asked for in one query. On true the query's values can
// still be read by the caller: the rights take fields 1 to n and the others follow, so with 5
// rights the first of otras is field 6.
bool FormaUsuarios::Lee_Derechos(const QStringList& otras)
{
    QStringList columnas;
    for (const Derecho& d : columnas_derechos_) columnas << QLatin1String(d.columna);
    columnas << otras;
    // Without rights or further columns there would be no select list, so no statement is begun.
    if (columnas.isEmpty()) return false;
    Agrega_SQL(QStringLiteral("SELECT ") + columnas.front());
    for (qsizetype i = 1; i < columnas.size(); ++i) Agrega_SQL(QStringLiteral("     , ") + columnas.at(i));
    Agrega_SQL(QStringLiteral("  FROM ") + tabla_);
    // On false the check boxes are left as they were.
    if (!Abre_Consulta(QStringLiteral(" WHERE USUARIO = ") + Convierte_Texto_SQL(Login()))) return false;
    // Fields count from 1 and boxes from 0. An empty value converts to 0 and shows the right as
    // not granted.
    for (size_t i = 0; i < derechos.size(); ++i) derechos[i]->setChecked(Formatea_Campo(static_cast<int>(i) + 1).toInt() != 0);
    return true;
}

// ---------------------------------------------------------------------------------------------
// The save

bool FormaUsuarios::Valida_Campos()
{
    QString mensaje;
    // A true result means the box was refused, so the validation ends there.
    if (Valida_Requerido(USUARIO, nullptr, 0, false, mensaje, false)) return false;
    const QString login = Login();
    // Nothing to act on (delete mode after the last user went).
    if (login.isEmpty()) return false;
    // Outside the adding mode the login box is disabled and cannot take the focus, so only the
    // message appears.
    auto rechaza = [this](const QString& texto) {
        Muestra_Error(texto);
        if (USUARIO->isEnabled()) USUARIO->setFocus();
        return false;
    };
    // These name checks run in every mode, so a row carrying the administrator's name can be
    // neither changed nor deleted here. They come before Nombre_Valido because "postgres" or
    // "pg_x" would satisfy its pattern.
    if (Es_Administrador_BD(login)) return rechaza(Texto_Administrador_BD);
    if (Es_Reservado(login))
        return rechaza(QStringLiteral("El usuario ") + login + QStringLiteral(" está reservado, DEFINA OTRO USUARIO"));
    if (!Nombre_Valido(login))
        return rechaza(QStringLiteral("El usuario solo puede tener letras sin tilde, números y el carácter _, y no puede "
                                      "empezar con un número, DEFINA OTRO USUARIO"));
    // Only a new user must have a password; when modifying, a blank one leaves the present
    // password in force.
    if (Modo_Forma == 1) {
        if (Valida_Requerido(CLAVE_ACCESO, nullptr, 0, false, mensaje, false)) return false;
        // The login dialog trims what is typed: a password of blanks could never be entered.
        if (CLAVE_ACCESO->text().trimmed().isEmpty()) {
            QApplication::beep();
            CLAVE_ACCESO->setFocus();
            return false;
        }
    }
    if (Valida_Requerido(NOMBRES_USUARIO, nullptr, 0, false, mensaje, false)) return false;
    if (Valida_Requerido(APELLIDOS_USUARIO, nullptr, 0, false, mensaje, false)) return false;
    return true;
}

bool FormaUsuarios::Graba()
{
    switch (Modo_Forma) {
    case 1: return Nuevo_usuario();
    case 2: return Elimina_usuario();
    case 3: return Cambia_usuario();
    default: return true;  // query mode: nothing written, the list is read again
    }
}

// Logins are made, changed and dropped only by the database's login functions (no login may hold
// CREATEROLE); they run inside the save's transaction, with the user's row.
bool FormaUsuarios::Ejecuta_Login(const QString& funcion, const QString& parametros)
{
    // The parameters go into the statement as they are, so callers must pass texts already turned
    // into literals, each with its name, as in "p_login => ...".
    return Ejecuta_SQL(QStringLiteral("SELECT ") + funcion + QLatin1Char('(') + parametros + QStringLiteral(");"));
}

// Writes the user's row, as an insert or an update. usuario, nombres and apellidos arrive as SQL
// literals and are not converted again, and the caller must have the transaction open.
bool FormaUsuarios::Escribe_Fila(bool nueva, const QString& usuario, const QString& nombres, const QString& apellidos)
{
    std::vector<Columna> otras;
    QList<QVariant> valores;
    // Collects the further columns of the form, each with its expression, and the values to bind.
    // Both statements below use the expressions once and in this order, which the bound values
    // depend on.
    Otras_Columnas(otras, valores);
    QStringList lineas;
    if (nueva) {
        // Names and expressions grow in step: a column added to one list without its expression in
        // the other would shift the values that follow.
        QStringList columnas{QStringLiteral("NOMBRES_USUARIO"), QStringLiteral("APELLIDOS_USUARIO")};
        QStringList expresiones{nombres, apellidos};
        for (size_t i = 0; i < derechos.size(); ++i) {
            columnas << QLatin1String(columnas_derechos_[i].columna);
            expresiones << Literal_Derecho(derechos[i]);
        }
        for (const Columna& c : otras) {
            columnas << c.nombre;
            expresiones << c.expresion;
        }
        // USUARIO is written with the opening bracket and each further column brings its own
        // comma; the bracket is closed on whichever line came last. The values follow as a SELECT
        // without a table, built the same way.
        lineas << QStringLiteral("INSERT INTO ") + tabla_ + QStringLiteral(" (USUARIO");
        for (const QString& c : columnas) lineas << QStringLiteral("     , ") + c;
        lineas.back() += QLatin1Char(')');
        lineas << QStringLiteral("SELECT ") + usuario;
        for (const QString& e : expresiones) lineas << QStringLiteral("     , ") + e;
    } else {
        // USUARIO appears only in the condition, so the key of an existing user is not rewritten.
        lineas << QStringLiteral("UPDATE ") + tabla_;
        lineas << QStringLiteral("   SET NOMBRES_USUARIO   = ") + nombres;
        lineas << QStringLiteral("     , APELLIDOS_USUARIO = ") + apellidos;
        for (size_t i = 0; i < derechos.size(); ++i)
            lineas << QStringLiteral("     , ") + QLatin1String(columnas_derechos_[i].columna) + QStringLiteral("       = ")
                    + Literal_Derecho(derechos[i]);
        for (const Columna& c : otras) lineas << QStringLiteral("     , ") + c.nombre + QStringLiteral("  = ") + c.expresion;
        lineas << QStringLiteral(" WHERE USUARIO           = ") + usuario;
    }
    // Typed secrets travel only as bound values, never inside the statement's text.
    if (!valores.isEmpty()) return Ejecuta_Parametros(lineas.join(QLatin1Char('\n')), valores);
    // Without values to bind the lines are gathered one by one, and Ejecuta_SQL with an empty text
    // sends what was gathered.
    for (const QString& l : lineas) Agrega_SQL(l);
    return Ejecuta_SQL(QString());
}

bool FormaUsuarios::Nuevo_usuario()
{
    const QString login = Login();
    // The literals first: a name's apostrophe is replaced, with its warning, before anything is sent.
    const QString usuario = Convierte_Texto_SQL(login);
    const QString nombres = Convierte_Texto_SQL(NOMBRES_USUARIO);
    const QString apellidos = Convierte_Texto_SQL(APELLIDOS_USUARIO);
    // Trimmed as the login dialog trims it, and not altered otherwise.
    const QString verificador = Cifra_Clave(login, CLAVE_ACCESO->text().trimmed());
    // Worked out before the transaction opens, so a failure here leaves nothing to undo.
    if (verificador.isEmpty()) return false;

    Transaccion transaccion;
    if (!transaccion.Abierta()) return false;
    // Row, login and detail in that order; the first that fails skips the rest and the
    // confirmation too, so the new row does not stay without its login.
    const bool hecho = Escribe_Fila(true, usuario, nombres, apellidos)
        && Ejecuta_Login(Funcion_Crea_Login(), QStringLiteral("p_login => ") + usuario + QStringLiteral(", p_verificador => ")
                                                    + Convierte_Texto_SQL(verificador))
        && Graba_Detalle();
    return hecho && transaccion.Confirma();
}

bool FormaUsuarios::Cambia_usuario()
{
    const QString login = Login();
    const QString usuario = Convierte_Texto_SQL(login);
    const QString nombres = Convierte_Texto_SQL(NOMBRES_USUARIO);
    const QString apellidos = Convierte_Texto_SQL(APELLIDOS_USUARIO);
    const QString clave = CLAVE_ACCESO->text().trimmed();
    QString verificador;
    // An empty box means the password does not change, so no verifier is made and the login
    // function is not called further on.
    if (!clave.isEmpty()) {
        verificador = Cifra_Clave(login, clave);
        if (verificador.isEmpty()) return false;
    }

    Transaccion transaccion;
    if (!transaccion.Abierta()) return false;
    if (!Escribe_Fila(false, usuario, nombres, apellidos)) return false;
    if (!clave.isEmpty()
        && !Ejecuta_Login(QStringLiteral("kvl_cambia_clave"), QStringLiteral("p_login => ") + usuario
                              + QStringLiteral(", p_verificador => ") + Convierte_Texto_SQL(verificador))) {
        // Undone before the message, so that the transaction is not held open while the user reads
        // it. The changes to the row are undone as well, not just the password.
        transaccion.Deshace();
        Muestra_Error(QStringLiteral("La contraseña no se pudo modificar, sigue activa la contraseña anterior."));
        return false;
    }
    if (!Graba_Detalle() || !transaccion.Confirma()) return false;
    // Cleared only after the confirmation: when the save fails, the typed password is still there
    // for another try.
    CLAVE_ACCESO->clear();
    // The program's own login keeps working if the connection has to be opened again.
    if (!clave.isEmpty() && login == Usuario_BD) Clave_BD = clave;
    return true;
}

bool FormaUsuarios::Elimina_usuario()
{
    const QString usuario = Convierte_Texto_SQL(Login());
    Transaccion transaccion;
    if (!transaccion.Abierta()) return false;
    Agrega_SQL(QStringLiteral("DELETE FROM ") + tabla_);
    // The row is deleted first and its login afterwards, both under the same transaction; if the
    // login cannot be dropped, the row comes back.
    bool hecho = Ejecuta_SQL(QStringLiteral(" WHERE USUARIO = ") + usuario);
    // A row left without its login (made outside the system) can still be removed.
    if (hecho && Existen_Registros(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ") + usuario))
        hecho = Ejecuta_Login(Funcion_Elimina_Login(), QStringLiteral("p_login => ") + usuario);
    return hecho && Graba_Detalle() && transaccion.Confirma();
}
