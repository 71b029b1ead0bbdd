/*
 * Builds the till's main window from two tables, one of groups and one of options, and then keeps
 * it in step with the store database. Each activation runs Activacion, which refills the company
 * selector, then the branch and the points of sale that depend on it, and then applies the user's
 * rights and the selector lock again. Statements are put together line by line with Agrega_SQL and
 * run by the next query call that gets an empty text, so nothing may come between the pieces and
 * that call. Options are switched by key, so the keys in the table must match those the methods
 * name.
 */
#include "pos/frmMenu.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/db/OpcionesPV.h"
#include "frame/forms/Inicio.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Sistema.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace {

// Shared by the group table, the options, the administration submenu and Existe_Sync, which picks
// the options to switch by this key.
const char* const Grupo_Administracion = "TB_PDVADM";

std::vector<VentanaPrincipal::Grupo> Grupos_PV()
{
    // The constructor names these keys again when it fills the menus, so a key changed here must
    // change there too.
    return {{Grupo_Administracion, "Administración"},
            {"TM_PDVOPE", "Operación"},
            {"TB_PDVC_R", "Consultas y reportes"},
            {"TB_PERSONALIZAR", "Perzonalizar"},
            {"TB_HERRAMIENTA", "Herramientas"}};
}

// The bar's options, in the order of their groups and pop-ups. The options that open a form are
// shown once the program registers it.
std::vector<VentanaPrincipal::Opcion> Opciones_PV()
{
    const char* adm = Grupo_Administracion;
    const char* ope = "TM_PDVOPE";
    const char* con = "TB_PDVC_R";
    // Each clave is also the object name Habilita searches for, and Bloqueo_Funciones, Existe_Sync
    // and Ejecuta_Propia spell some of them out. Renaming one only here would leave its button and
    // action out of the rights.
    return {
        {.clave = "B_USUARIO", .titulo = "Usuarios", .ayuda = "Usuarios del sistema", .grupo = adm, .forma = true},
        {.clave = "B_PARAMETRO", .titulo = "Parámetros", .ayuda = "", .grupo = adm, .forma = true},
        {.clave = "B_MOTIVO", .titulo = "Sucesos", .ayuda = "Clasificación de sucesos", .grupo = adm, .forma = true},
        {.clave = "B_MONEDA", .titulo = "Monedas", .ayuda = "Catálogo de monedas", .grupo = adm, .forma = true},
        {.clave = "B_SUCURSAL", .titulo = "Puntos de venta", .ayuda = "Puntos de ventas por sucursal", .grupo = adm, .forma = true},
        {.clave = "B_BANCO", .titulo = "Bancos", .ayuda = "Catálogo de bancos del sistema y cuentas de la empresa", .grupo = adm, .forma = true},
        {.clave = "B_EMISOR", .titulo = "Emisores", .ayuda = "Catálogo de emisores de tarjetas de crédito", .grupo = adm, .forma = true},
        {.clave = "B_OTRO_TIPO_PAGO", .titulo = "Otros tipos de pago", .ayuda = "Catálogo de otros tipos de pago", .grupo = adm, .forma = true},
        {.clave = "B_NIVEL_PRECIO", .titulo = "Niveles de precio", .ayuda = "Catálogo de niveles de precio", .grupo = adm, .forma = true},
        {.clave = "B_CLIENTE_OMISION", .titulo = "Características", .ayuda = "Características en definición de nuevos clientes", .grupo = adm, .forma = true},
        {.clave = "B_CLIENTE", .titulo = "Clientes", .ayuda = "Catálogo de clientes", .grupo = adm, .forma = true},
        {.clave = "B_BODEGA", .titulo = "Bodegas", .ayuda = "Catálogo de bodegas en el punto de venta", .grupo = adm, .forma = true},
        {.clave = "B_PRODUCTO", .titulo = "Productos", .ayuda = "Catálogo de productos", .grupo = adm, .forma = true},
        {.clave = "B_PRECIO", .titulo = "Precios", .ayuda = "Precios de productos", .grupo = adm, .forma = true},
        {.clave = "B_VENDEDOR", .titulo = "Vendedores", .ayuda = "Catálogo de vendedores", .grupo = adm, .forma = true},
        {.clave = "B_SERIE", .titulo = "Series", .ayuda = "Series utilizadas para facturación", .grupo = adm, .forma = true},
        {.clave = "B_FACTURA", .titulo = "Facturación", .ayuda = "Facturación de mercadería", .grupo = ope, .forma = true},
        {.clave = "B_VALE", .titulo = "Vales", .ayuda = "Vales por devolución de mercadería", .grupo = ope, .forma = true},
        {.clave = "B_RECIBO", .titulo = "Recibos", .ayuda = "Recibos de caja", .grupo = ope, .forma = true},
        {.clave = "B_CUADRE", .titulo = "Cuadre de cajas", .ayuda = "Cierre de transacciones en cajas registradoras", .grupo = ope, .forma = true},
        {.clave = "B_CUADRE_IMP", .titulo = "Reimpresión cuadre", .ayuda = "Reimpresión de boletas de depósito y/o cuadres de caja", .grupo = ope, .forma = true},
        {.clave = "B_VENTAS", .titulo = "Ventas", .ayuda = "Ventas por rango fechas", .grupo = con, .forma = true},
    };
}

// A menu whose group has no option yet stays out of the bar.
void Oculta_Si_Vacio(QMenu* menu) { menu->menuAction()->setVisible(!menu->isEmpty()); }

}  // namespace

namespace KVL_PV {

frmMenu_PV::frmMenu_PV(QWidget* parent) : VentanaModulo(Grupos_PV(), Opciones_PV(), parent)
{
    Formas_Bloqueo = {QStringLiteral("selPV_FACTURA")};
    Construye_Bandas();
    QMenu* punto_venta = Agrega_Menu(nullptr, QStringLiteral("PM_PUNTOVENTA"), QStringLiteral("(&F) Punto de venta"));
    const std::tuple<const char*, const char*, const char*> submenus[] = {{"PM_PDVADM", "&Administración", Grupo_Administracion},
                                                                          {"PM_PDVOPE", "&Operación", "TM_PDVOPE"},
                                                                          {"PM_PDVC_R", "&Consultas y reportes", "TB_PDVC_R"}};
    // Each submenu is filled before it is tested for emptiness; tested earlier, it would always be
    // hidden.
    for (const auto& [clave, titulo, grupo] : submenus) {
        // The titles hold accented letters and are read as UTF-8; the keys are plain ASCII, for
        // which Latin-1 is enough.
        QMenu* menu = Agrega_Menu(punto_venta, QLatin1String(clave), QString::fromUtf8(titulo));
        Llena_Menu(menu, grupo);
        Oculta_Si_Vacio(menu);
    }
    // QMenu::isEmpty counts only visible actions, so this test has to follow the loop: with all
    // three submenus hidden, the parent menu goes too.
    Oculta_Si_Vacio(punto_venta);
    Llena_Menu(Agrega_Menu(nullptr, QStringLiteral("PM_PERSONALIZAR"), QStringLiteral("Pers&onalizar")), "TB_PERSONALIZAR");
    Llena_Menu(Agrega_Menu(nullptr, QStringLiteral("PM_HERRAMIENTA"), QStringLiteral("&Herramientas")), "TB_HERRAMIENTA");
    Agrega_Menu_Ventanas();
    Agrega_Proporcion();
    Agrega_Salir_Ayuda(true);
    Termina_Construccion();

    // The second selector is the point of sale of this computer.
    if (auto* banda = findChild<QToolBar*>(QStringLiteral("OpcEMPRESA"))) banda->setWindowTitle(QStringLiteral("Empresa administrada en el sistema"));
    // After this the selector is found by its new object name only; a search for the old one
    // misses it. The member SUCURSAL still points to the same widget.
    SUCURSAL->setObjectName(QStringLiteral("PUNTO_VENTA"));
    SUCURSAL->setAccessibleName(QStringLiteral("PuntoVenta"));
    const QString ayuda = QStringLiteral("Indica el punto de venta donde se registran las transacciones");
    SUCURSAL->setToolTip(ayuda);
    if (auto* etiqueta = findChild<QLabel*>(QStringLiteral("lblSUCURSAL"))) {
        etiqueta->setObjectName(QStringLiteral("lblPUNTO_VENTA"));
        etiqueta->setText(QStringLiteral("Punto de venta:"));
        etiqueta->setToolTip(ayuda);
    }
}

frmMenu_PV::~frmMenu_PV() = default;

// Items read as code, colon, name, as Llena_Puntos writes them: code 3 with responsible Ana is "3:
// Ana". With nothing selected, as on a computer without a point of sale in the company, the result
// is empty.
QString frmMenu_PV::ID_PUNTO_VENTA() const
{
    return SUCURSAL && SUCURSAL->currentIndex() >= 0 ? Codigo_Item(SUCURSAL->currentText()) : QString();
}

void frmMenu_PV::Primera_Activacion()
{
    // The flag lets the first activation through once; a repeated call does nothing.
    if (!primera_activacion_) return;
    primera_activacion_ = false;
    Activacion();
}

void frmMenu_PV::changeEvent(QEvent* evento)
{
    // Read before the base handles the event: if Primera_Activacion runs inside that call it
    // clears the flag, and a later reading would run Activacion twice for one activation. The
    // event also comes when the window loses activation, hence the isActiveWindow test below.
    const bool primera = primera_activacion_;
    VentanaModulo::changeEvent(evento);
    // Every later activation too: what a dialog or another program changed meanwhile shows.
    if (!primera && evento->type() == QEvent::ActivationChange && isActiveWindow()) Activacion();
}

void frmMenu_PV::Activacion()
{
    Llena_empresas();
    Bloqueo_Funciones();
    Bloquea_EMPPDV();
}

void frmMenu_PV::Llena_empresas()
{
    // Kept before the selector is emptied, to tell at the end whether the company really changed.
    const QString anterior = ID_EMPRESA();
    {
        // Refilling the selectors from code is no choice of the user's.
        QSignalBlocker b1(EMPRESA), b2(SUCURSAL);
        EMPRESA->clear();
        SUCURSAL->clear();
        Agrega_SQL(QStringLiteral("Select CODIGO_EMPRESA"));
        Agrega_SQL(QStringLiteral("     , NOMBRE_EMPRESA"));
        Agrega_SQL(QStringLiteral("  From PV_PARAMETRO"));
        Agrega_SQL(QStringLiteral(" Order By CODIGO_EMPRESA"));
        if (Abre_Consulta(QString())) {
            for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext())
                EMPRESA->addItem(Formatea_Campo(1) + QStringLiteral(": ") + Formatea_Campo(2));
            // Rows come ordered by code, so the lowest one is selected; with no rows the index
            // stays at -1.
            EMPRESA->setCurrentIndex(0);
        }
    }
    // Called by hand because the blocked signals announced no new company. It must come before the
    // notices below, so that listeners find the branch and points of sale of the new company.
    Llena_sucursales();
    // The open forms follow the company shown; none keeps writing under another.
    if (ID_EMPRESA() != anterior) Avisa_Cambio_Empresa();
    Q_EMIT Empresas_Cambiadas();
}

void frmMenu_PV::Llena_sucursales()
{
    Agrega_SQL(QStringLiteral("Select CODIGO_SUCURSAL"));
    Agrega_SQL(QStringLiteral("  From PV_PARAMETRO"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Convierte_Texto_SQL(ID_EMPRESA()));
    // Trimmed so that ID_SUCURSAL gives the bare code, without padding blanks.
    sucursal_ = Obtiene_Valor(QString(), true).trimmed();
    Llena_Puntos();
}

void frmMenu_PV::Llena_Puntos()
{
    QSignalBlocker bloqueo(SUCURSAL);
    SUCURSAL->clear();
    Agrega_SQL(QStringLiteral("Select CODIGO_PUNTO_VENTA"));
    Agrega_SQL(QStringLiteral("     , RESPONSABLE_PUNTO_VENTA"));
    Agrega_SQL(QStringLiteral("  From PV_PUNTO_VENTA"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Convierte_Texto_SQL(ID_EMPRESA()));
    Agrega_SQL(QStringLiteral("   And NOMBRE_PC      = ") + Convierte_Texto_SQL(Lee_Nombre_Equipo().toUpper()));
    Agrega_SQL(QStringLiteral(" Order By CODIGO_PUNTO_VENTA"));
    // The selector was already emptied, so a failed query leaves no point of sale of the previous
    // company.
    if (!Abre_Consulta(QString())) return;
    for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext())
        SUCURSAL->addItem(Formatea_Campo(1) + QStringLiteral(": ") + Formatea_Campo(2));
    SUCURSAL->setCurrentIndex(0);
}

// Reaches both the button and the menu action that carry the key; a key that nothing carries
// changes nothing. A null text would match every button and action of the window.
void frmMenu_PV::Habilita(const QString& clave, bool habilitada)
{
    for (QToolButton* boton : findChildren<QToolButton*>(clave)) boton->setEnabled(habilitada);
    for (QAction* accion : findChildren<QAction*>(clave)) accion->setEnabled(habilitada);
}

void frmMenu_PV::Bloqueo_Funciones()
{
    if (Es_Administrador()) {
        Habilita(QStringLiteral("B_USUARIO"), true);
    } else {
        Habilita(QStringLiteral("B_USUARIO"), false);
        const QString login = Obtiene_Valor(QStringLiteral("Select session_user"), true);
        // Only logins that are not administrators need a row in PV_USUARIO to go on.
        if (!Existen_Registros(QStringLiteral("Select 1 from PV_USUARIO where USUARIO = ") + Convierte_Texto_SQL(login))) {
            Muestra_Error(QStringLiteral("No se encontró la información del usuario: ") + login
                          + QStringLiteral(", IMPOSIBLE UTILIZAR EL SISTEMA."));
            Cierra_Programa();
            // Leaves before any right is applied, so the remaining options keep the state they
            // had.
            return;
        }
    }
    // The computer's name is kept in capitals, whatever case the system gives it.
    bool venta = false;
    Agrega_SQL(QStringLiteral("Select TIPO_PUNTO_VENTA"));
    Agrega_SQL(QStringLiteral("  From PV_PUNTO_VENTA"));
    Agrega_SQL(QStringLiteral(" Where NOMBRE_PC = ") + Convierte_Texto_SQL(Lee_Nombre_Equipo().toUpper()));
    // The computer may be registered under any company, as the query does not filter by it.
    // Unregistered, venta stays false whatever the user's rights. Registered, one right is enough:
    // PERMITE_PED 0 and PERMITE_FAC 1 enable sales.
    if (Existen_Registros(QString())) {
        Agrega_SQL(QStringLiteral("Select PERMITE_PED, PERMITE_FAC"));
        Agrega_SQL(QStringLiteral("  From PV_USUARIO"));
        Agrega_SQL(QStringLiteral(" Where USUARIO = session_user"));
        if (Abre_Consulta(QString()))
            venta = Resultado_BD().Texto(1).toInt() == 1 || Resultado_BD().Texto(2).toInt() == 1;
    }
    Agrega_SQL(QStringLiteral("Select 1"));
    Agrega_SQL(QStringLiteral("  From PV_USUARIO"));
    Agrega_SQL(QStringLiteral(" Where USUARIO     = session_user"));
    Agrega_SQL(QStringLiteral("   And PERMITE_CUA = 1"));
    // Receipts and closings depend on the user's right alone, not on the computer's registration.
    const bool caja = Existen_Registros(QString());
    Habilita(QStringLiteral("B_FACTURA"), venta);
    Habilita(QStringLiteral("B_VALE"), venta);
    Habilita(QStringLiteral("B_RECIBO"), caja);
    Habilita(QStringLiteral("B_CUADRE"), caja);
    Existe_Sync();
}

QString frmMenu_PV::NSeccion() const { return Seccion_Opciones_PV(); }

namespace {
// Every question about a flag is therefore also a write; the value returned is the one read.
bool Lee_Y_Reescribe(Opcion_PV opcion)
{
    const bool valor = Lee_Opcion_PV(opcion);
    Guarda_Opcion_PV(opcion, valor);
    return valor;
}
}  // namespace

bool frmMenu_PV::Habilita_Fecha() { return Lee_Y_Reescribe(Opcion_PV::HFF); }

bool frmMenu_PV::Reimprime_Factura() { return Lee_Y_Reescribe(Opcion_PV::RIF); }

bool frmMenu_PV::Maneja_ULT() { return Lee_Y_Reescribe(Opcion_PV::ULT); }

// Works both ways: with the flag on, B_PRODUCTO is disabled, and with it off, enabled again.
// B_FACTURA, in another group, is left as Bloqueo_Funciones set it.
bool frmMenu_PV::Existe_Sync()
{
    const bool sincronizada = Lee_Y_Reescribe(Opcion_PV::SNC);
    for (const Opcion& o : Opciones_PV()) {
        if (QLatin1String(o.grupo) != QLatin1String(Grupo_Administracion)) continue;
        const QString clave = QLatin1String(o.clave);
        // B_USUARIO was already decided by the user's rights, and enabling it here would undo
        // that. B_PARAMETRO stays out of the switch as well.
        if (clave == QLatin1String("B_PARAMETRO") || clave == QLatin1String("B_USUARIO")) continue;
        Habilita(clave, !sincronizada);
    }
    return sincronizada;
}

bool frmMenu_PV::Opcion_Sin_Empresa(const QString& clave) const
{
    // The companies come from PV_PARAMETRO, so while that table is empty the parameters option
    // must still answer.
    return clave == QLatin1String("MB_SALIR") || clave == QLatin1String("B_PARAMETRO");
}

bool frmMenu_PV::Ejecuta_Propia(const QString& clave)
{
    // Every closing is a window of its own, told by the stack whether it closes or reprints.
    const bool cuadre = clave == QLatin1String("B_CUADRE");
    if (cuadre || clave == QLatin1String("B_CUADRE_IMP")) {
        // True means the key was dealt with, so an unregistered form is passed over without
        // reaching the base.
        if (!Opcion_Registrada(clave)) return true;
        Intercambio intercambio;
        Apila_Valor(cuadre ? QStringLiteral("C") : QStringLiteral("I"));
        Abre_Forma(clave, true);
        return true;
    }
    return VentanaModulo::Ejecuta_Propia(clave);
}

}  // namespace KVL_PV
