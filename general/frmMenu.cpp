/*
 * Describes the options of the main window and decides who may use them. The two tables at the top
 * feed the shared base window, and the constructor hangs the same groups in menus by their keys.
 * On its first activation the window checks the user, registers the computer, fills the companies
 * and then closes the users option to anyone but administrators. When there is no company to work
 * with, Sin_Empresas either opens the companies option or tells the user whom to ask.
 */
#include "general/frmMenu.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/forms/Inicio.h"
#include "frame/ui/Derechos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Sistema.h"
#include "general/Equipos.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace {

// The first text of each pair is the group's key: the options name it in grupo and the constructor
// passes it to Llena_Menu, so a changed key must change in all three places.
std::vector<VentanaPrincipal::Grupo> Grupos_GN()
{
    return {{"TB_GENADM", "Administración"},
            {"TB_GENPAR", "Configuración"},
            {"TB_PERSONALIZAR", "Perzonalizar"},
            {"TB_HERRAMIENTA", "Herramientas"}};
}

// The bar's options, in the order of their groups and pop-ups.
std::vector<VentanaPrincipal::Opcion> Opciones_GN()
{
    // Designated initializers must follow the order in which Opcion declares its fields. The
    // entries with forma = true have a factory under the same key in Registra_Opciones_GN; the
    // last five have none. The three label options share one titulo, so titulo_menu is what tells
    // them apart. The five options of TB_GENPAR are the ones that ask for the right ADM.
    return {
        {.clave = "B_USUARIO", .titulo = "Usuarios", .ayuda = "Usuarios del sistema", .grupo = "TB_GENADM", .forma = true},
        {.clave = "B_EMPRESA", .titulo = "Empresas", .ayuda = "Empresas a ser administradas", .grupo = "TB_GENADM", .forma = true},
        {.clave = "B_SUCURSAL", .titulo = "Sucursales", .ayuda = "Sucursales de la empresa", .grupo = "TB_GENADM", .forma = true},
        {.clave = "B_MOTIVO", .titulo = "Sucesos", .ayuda = "Clasificación de sucesos", .grupo = "TB_GENADM", .forma = true},
        {.clave = "B_COLOR", .titulo = "Colores standard", .ayuda = "Catálogo de colores standard", .grupo = "TB_GENADM", .forma = true},
        {.clave = "B_MONEDA", .titulo = "Monedas", .ayuda = "Catálogo de monedas", .grupo = "TB_GENADM", .forma = true},
        {.clave = "B_BANCO", .titulo = "Bancos", .ayuda = "Catálogo de bancos del sistema y cuentas de la empresa", .grupo = "TB_GENADM", .forma = true},
        {.clave = "B_EMISOR", .titulo = "Emisores", .ayuda = "Emisores de tarjetas de crédito", .grupo = "TB_GENADM", .forma = true},
        {.clave = "B_IMPUESTO", .titulo = "Impuestos", .ayuda = "Catálogo de impuestos", .grupo = "TB_GENADM", .forma = true},
        {.clave = "B_OTRO_TIPO_PAGO", .titulo = "Otros tipos de pago", .ayuda = "Catálogo de otros tipos de pago", .grupo = "TB_GENADM", .forma = true},
        {.clave = "B_CONDPAGO", .titulo = "Condiciones pago", .ayuda = "Catálogo de condiciones de pago (crédito en días)", .grupo = "TB_GENADM", .forma = true},
        {.clave = "B_PROVEEDOR", .titulo = "Proveedores", .ayuda = "Catálogo de proveedores", .grupo = "TB_GENADM", .forma = true},
        {.clave = "B_NIVELPRECIO", .titulo = "Niveles de precio", .ayuda = "Clasificación de precios de producto", .grupo = "TB_GENADM", .forma = true},
        {.clave = "B_CLASE_CLIENTE", .titulo = "Clases de cliente", .ayuda = "Clasificación de clientes", .grupo = "TB_GENADM", .forma = true},
        {.clave = "B_CLIENTE", .titulo = "Clientes", .ayuda = "Catálogo de clientes", .grupo = "TB_GENADM", .forma = true},
        {.clave = "B_PARAMETRO", .titulo = "Parámetros", .ayuda = "Parámetros por módulo para ejecución del sistema", .grupo = "TB_GENPAR", .forma = true, .derecho = "ADM"},
        {.clave = "B_CLIENTE_OMISION", .titulo = "Características", .ayuda = "Características en definición de nuevos clientes", .grupo = "TB_GENPAR", .forma = true, .derecho = "ADM"},
        {.clave = "B_ETIQUETA", .titulo = "Diseño etiqueta", .titulo_menu = "Etiquetas DATAMAX", .ayuda = "Diseño de etiqueta con código de barras DATAMAX", .grupo = "TB_GENPAR", .forma = true, .derecho = "ADM"},
        {.clave = "B_ETIQUETA_OTRAS", .titulo = "Diseño etiqueta", .titulo_menu = "Etiquetas OTRAS", .ayuda = "Diseño de etiqueta con código de barras OTRAS IMPRESORAS", .grupo = "TB_GENPAR", .forma = true, .derecho = "ADM"},
        {.clave = "B_ETIQUETA_TSC", .titulo = "Diseño etiqueta", .titulo_menu = "Etiquetas TSC", .ayuda = "Diseño de etiqueta con código de barras TSC", .grupo = "TB_GENPAR", .forma = true, .derecho = "ADM"},
        {.clave = "B_FOPC", .titulo = "Opciones", .ayuda = "Cambiar el fondo de las opciones", .grupo = "TB_PERSONALIZAR"},
        {.clave = "B_FWRK", .titulo = "Trabajo", .ayuda = "Cambiar el fondo del área de trabajo", .grupo = "TB_PERSONALIZAR"},
        {.clave = "B_TITMENU", .titulo = "Títulos del menú", .ayuda = "Cambiar color en títulos del menú", .grupo = "TB_PERSONALIZAR"},
        {.clave = "B_TITOPC", .titulo = "Títulos de opciones", .ayuda = "Cambiar color en títulos de opciones", .grupo = "TB_PERSONALIZAR"},
        {.clave = "B_ABOUT", .titulo = "Acerca de...", .ayuda = "Información acerca del sistema y la empresa que lo creó", .grupo = "TB_HERRAMIENTA"},    };
}

}  // namespace

namespace KVL_GN {

frmMenu_GN::frmMenu_GN(QWidget* parent) : VentanaPrincipal(Grupos_GN(), Opciones_GN(), parent)
{
    Construye_Bandas();
    // Generales holds no options of its own: it is kept in a variable because two of the groups,
    // administration and configuration, hang from it as submenus. The other menus are given no
    // parent.
    QMenu* general = Agrega_Menu(nullptr, QStringLiteral("PM_GENERAL"), QStringLiteral("&Generales"));
    Llena_Menu(Agrega_Menu(general, QStringLiteral("PM_GENADM"), QStringLiteral("&Administración")), "TB_GENADM");
    Llena_Menu(Agrega_Menu(general, QStringLiteral("PM_GENPAR"), QStringLiteral("&Configuración")), "TB_GENPAR");
    Llena_Menu(Agrega_Menu(nullptr, QStringLiteral("PM_PERSONALIZAR"), QStringLiteral("Pers&onalizar")), "TB_PERSONALIZAR");
    Llena_Menu(Agrega_Menu(nullptr, QStringLiteral("PM_HERRAMIENTA"), QStringLiteral("&Herramientas")), "TB_HERRAMIENTA");
    Agrega_Menu_Ventanas();
    Agrega_Salir_Ayuda(false);
    Termina_Construccion();
}

frmMenu_GN::~frmMenu_GN() = default;

// Any other key gets false, B_USUARIO and B_PARAMETRO included. B_EMPRESA has to stay here, since
// Sin_Empresas launches it exactly when no company can be used.
bool frmMenu_GN::Opcion_Sin_Empresa(const QString& clave) const
{
    // Companies are defined here: their option works before any exists.
    return clave == QLatin1String("MB_SALIR") || clave == QLatin1String("B_EMPRESA");
}

// The order matters: the user check comes before anything that writes or asks about companies, and
// a false from it ends the sequence.
void frmMenu_GN::Primera_Activacion()
{
    if (!primera_activacion_) return;
    // Cleared before the work and not after it, so that an activation arriving while a message or
    // form opened from here is on screen returns at once instead of starting the sequence again.
    primera_activacion_ = false;
    // A login without its user row learns only that, not first that it has no companies, and
    // registers no workstation (only users write).
    if (!Usuario_Registrado()) return;
    Registra_Equipo();
    Llena_empresas();
    // Comes last, so that nothing later in this sequence touches the state it gives to the users
    // option.
    Bloqueo_Funciones();
}

// Sorts the user by three questions: whether any company exists, whether one is assigned to this
// login, and whether the user can mend it. Those who can are warned and taken to B_EMPRESA; the
// others get an error naming what to request. For example, with companies defined but none
// assigned, a user who is no server administrator is told to ask for an assignment, even with the
// right ADM.
void frmMenu_GN::Sin_Empresas()
{
    const bool administrador = Es_Administrador();
    QString texto;
    if (Existen_Registros(QStringLiteral("Select 1 from GN_EMPRESA"))) {
        // session_user is the role that opened the connection, so the server itself supplies the
        // name and a later SET ROLE would not change it.
        const bool asignadas =
            Existen_Registros(QStringLiteral("Select 1 from GN_USUARIO_EMPRESA Where USUARIO = session_user"));
        if (asignadas || administrador) {
            // Only the start of the sentence: one branch below ends it with a request to activate
            // a company, the other with whom to ask.
            texto = QStringLiteral("Se detecto que usted posee empresas para administrar, pero ninguna de ellas está activa");
            if (Valida_Acceso(QStringLiteral("ADM")) || administrador) {
                Muestra_Aviso(texto + QStringLiteral(", por favor active alguna empresa."));
                Ejecuta_Opcion(QStringLiteral("B_EMPRESA"), QString());
                // Leaves before the error at the end, which is meant for users who cannot solve
                // this themselves.
                return;
            }
            texto += QStringLiteral(". SOLICITE LA ACTIVACION DE ALGUNA EMPRESA AL ADMINISTRADOR.");
        } else {
            texto = QStringLiteral("Se detectó que NO le han asignado empresa(s) de trabajo. SOLICITELA AL ADMINISTRADOR DEL SISTEMA.");
        }
    } else if (Valida_Acceso(QStringLiteral("ADM")) || administrador) {
        Muestra_Aviso(QStringLiteral("Se detectó que no existen empresas de trabajo, defina una o más empresas a ser administradas."));
        Ejecuta_Opcion(QStringLiteral("B_EMPRESA"), QString());
        return;
    } else {
        texto = QStringLiteral("No existen empresas para administrar. SOLICITE AL ADMINISTRADOR QUE DEFINA LA(S) EMPRESA(S) DE TRABAJO.");
    }
    // Reached by three paths, each with its own text: companies assigned but inactive, none
    // assigned, and none defined, always for a user without the means to change it.
    Muestra_Error(texto);
}

// Sets the state both ways, so it can be called again at any time and gives the same result for
// the same user.
void frmMenu_GN::Bloqueo_Funciones()
{
    const bool administrador = Es_Administrador();
    // The option is looked up by object name among all descendants. Widgets and actions need
    // separate searches because QAction is not a QWidget; with only one of them the option could
    // stay open in the other place.
    for (QWidget* w : findChildren<QWidget*>(QStringLiteral("B_USUARIO"))) w->setEnabled(administrador);
    for (QAction* a : findChildren<QAction*>(QStringLiteral("B_USUARIO"))) a->setEnabled(administrador);
}

bool frmMenu_GN::Usuario_Registrado()
{
    // Administrators pass before any query, so a fresh database with an empty GN_USUARIO can still
    // be entered to create the first users.
    if (Es_Administrador()) return true;
    // Read into the program, instead of comparing inside the query, because the error message
    // shows the name too.
    const QString nombre = Obtiene_Valor(QStringLiteral("Select session_user"));
    if (Existen_Registros(QStringLiteral("Select 1 from GN_USUARIO where USUARIO = ") + Convierte_Texto_SQL(nombre)))
        return true;
    Muestra_Error(QStringLiteral("No se encontró la información del usuario: ") + nombre
                  + QStringLiteral(", IMPOSIBLE UTILIZAR EL SISTEMA."));
    // The false that follows is what keeps Primera_Activacion from registering the computer and
    // filling the companies, at whatever moment the program really ends.
    Cierra_Programa();
    return false;
}

}  // namespace KVL_GN
