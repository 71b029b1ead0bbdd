/*
 * Describes the sales main window as data, its groups and options, and hands both tables to the
 * VentanaModulo base, which the constructor then drives to build bands and menus. Options and
 * menus are joined by group key, and options and forms by option key. When an option is run,
 * Ejecuta_Propia handles the chart keys itself, passing their mode over the value stack, and
 * leaves the rest to the base.
 */
#include "sales/frmMenu.h"

#include "frame/ui/Sistema.h"

#include <QMenu>

namespace {

// The first text of each pair is the key that options and menus refer to, the second the visible
// caption. The last two groups get no option from Opciones_FA, though the constructor still makes
// a menu for each.
std::vector<VentanaPrincipal::Grupo> Grupos_FA()
{
    return {{"TB_FACADM", "Administración"},
            {"TB_FACOPE", "Operación"},
            {"TB_FACC_R", "Consultas y reportes"},
            {"TB_PERSONALIZAR", "Personalizar"},
            {"TB_HERRAMIENTA", "Herramientas"}};
}

// The bar's options, in the order of their groups and pop-ups. The options that open a form are
// shown once the program registers it.
std::vector<VentanaPrincipal::Opcion> Opciones_FA()
{
    // These three must match keys in Grupos_FA letter for letter, and the constructor's submenus
    // repeat them once more.
    const char* adm = "TB_FACADM";
    const char* ope = "TB_FACOPE";
    const char* con = "TB_FACC_R";
    // Designated initializers have to follow the order in which Opcion declares its fields, and a
    // field left out keeps its default. Thus B_DEVOLUCION, unlike the other document options, does
    // not set sucursal.
    return {
        {.clave = "B_VENDEDOR", .titulo = "Vendedores", .ayuda = "Vendedores de la empresa", .grupo = adm, .forma = true},
        {.clave = "B_SERIE", .titulo = "Series", .ayuda = "Series de documentos", .grupo = adm, .forma = true, .sucursal = true},
        {.clave = "B_CORR_VTA", .titulo = "Corr. Hoja control", .ayuda = "Correlativos de hojas de control de venta", .grupo = adm, .forma = true},
        {.clave = "B_REG_VTA", .titulo = "Registro de ventas", .ayuda = "Registro de ventas por sucursal", .grupo = ope, .forma = true, .sucursal = true},
        {.clave = "B_COTIZA", .titulo = "Cotizaciones", .ayuda = "Cotización de mercadería/servicios", .grupo = ope, .forma = true, .sucursal = true},
        {.clave = "B_PEDIDO", .titulo = "Pedidos", .ayuda = "Pedidos de mercadería/servicios ( reserva de mercadería )", .grupo = ope, .forma = true, .sucursal = true},
        {.clave = "B_FACTURA", .titulo = "Facturas", .ayuda = "Facturación de mercadería/servicios", .grupo = ope, .forma = true, .sucursal = true},
        {.clave = "B_DEVOLUCION", .titulo = "Devoluciones", .ayuda = "Devolución de mercadería", .grupo = ope, .forma = true},
        {.clave = "B_DESCUADRE", .titulo = "Descuadres", .ayuda = "Descuadre (faltante o sobrante) en registro de ventas", .grupo = con, .forma = true},
        {.clave = "B_EXISTENCIA_VTA", .titulo = "Existencia / vta.", .ayuda = "Existencias y ventas por familia - género", .grupo = con, .forma = true},
        {.clave = "B_RESUMEN_VTA", .titulo = "Resumen de venta", .ayuda = "Resumen de venta por familia", .grupo = con, .forma = true},
        {.clave = "B_SUC_FAM", .titulo = "Volúmenes", .ayuda = "Gráfica de volúmenes por sucursal o familia", .grupo = con, .forma = true},
        {.clave = "B_EVOLUCION", .titulo = "Evolución", .ayuda = "Gráfica de evolución por sucursal o familia", .grupo = con, .forma = true},
        {.clave = "B_COMPARATIVO", .titulo = "Comparativo", .ayuda = "Gráfica de comparación entre sucursales o familias", .grupo = con, .forma = true},
        {.clave = "B_GENERO", .titulo = "Género", .ayuda = "Ventas por familia - género", .grupo = con, .forma = true},
        {.clave = "B_MEJORES", .titulo = "Mejores", .ayuda = "Gráfica de productos mejores vendidos por familia", .grupo = con, .forma = true},
        {.clave = "B_MARGEN", .titulo = "Margen de utilidad", .ayuda = "Márgenes de utilidad por fechas", .grupo = con, .forma = true},
        {.clave = "B_DESGLOSE", .titulo = "Desglose pagos", .ayuda = "Desglose de pagos en ventas y devoluciones", .grupo = con, .forma = true},
        {.clave = "B_COMISION", .titulo = "Comisiones", .ayuda = "Comisión directa por vendedor", .grupo = con, .forma = true},
    };
}

// The sales charts are one form in three modes each; every option key keeps its own window.
int Modo_Grafica(const QString& clave)
{
    // Modes are numbered per form, so 1 stands for both B_SUC_FAM and B_GENERO without a clash:
    // those keys open different forms. A new chart key needs a row here as well as its
    // registration and its option.
    static const std::pair<const char*, int> modos[] = {{"B_SUC_FAM", 1}, {"B_EVOLUCION", 2}, {"B_COMPARATIVO", 3},
                                                        {"B_GENERO", 1},  {"B_MEJORES", 2},   {"B_EXISTENCIA_VTA", 3}};
    for (const auto& [c, modo] : modos)
        if (clave == QLatin1String(c)) return modo;
    // Zero means the key is no chart, so no row of the table may use it as a mode.
    return 0;
}

}  // namespace

namespace KVL_FA {

frmMenu_FA::frmMenu_FA(QWidget* parent) : VentanaModulo(Grupos_FA(), Opciones_FA(), parent)
{
    // These are names of form classes, not option keys: the registry of sales is listed as
    // selREGISTRO_VENTA, while its option is B_REG_VTA.
    Formas_Bloqueo = {QStringLiteral("selREGISTRO_VENTA"), QStringLiteral("selFAC_COTIZACION"), QStringLiteral("selFAC_PEDIDO"),
                      QStringLiteral("selFAC_FACTURA"), QStringLiteral("selFAC_DEVOLUCION")};
    Construye_Bandas();
    Agrega_Accion(QStringLiteral("MB_GENERAL"), QStringLiteral("&Generales"));
    QMenu* facturacion = Agrega_Menu(nullptr, QStringLiteral("PM_FACTURACION"), QStringLiteral("&Facturación"));
    // Each row holds the submenu's own key, its caption and the option group that fills it.
    // Captions have accented letters and are read as UTF-8 below; the keys are plain ASCII.
    const std::tuple<const char*, const char*, const char*> submenus[] = {{"PM_FACADM", "&Administración", "TB_FACADM"},
                                                                          {"PM_FACOPE", "&Operación", "TB_FACOPE"},
                                                                          {"PM_FACC_R", "&Consultas y reportes", "TB_FACC_R"}};
    for (const auto& [clave, titulo, grupo] : submenus) {
        QMenu* menu = Agrega_Menu(facturacion, QLatin1String(clave), QString::fromUtf8(titulo));
        Llena_Menu(menu, grupo);
        // The sales menus carry no hints; a group with no option yet stays out of the menu.
        for (QAction* a : menu->actions()) a->setToolTip(QString());
        // Hiding the menu's action removes its entry from the parent menu. The test has to follow
        // Llena_Menu, since before it every submenu would be empty and hidden.
        menu->menuAction()->setVisible(!menu->isEmpty());
    }
    Llena_Menu(Agrega_Menu(nullptr, QStringLiteral("PM_PERSONALIZAR"), QStringLiteral("Pers&onalizar")), "TB_PERSONALIZAR");
    Llena_Menu(Agrega_Menu(nullptr, QStringLiteral("PM_HERRAMIENTA"), QStringLiteral("&Herramientas")), "TB_HERRAMIENTA");
    Agrega_Menu_Ventanas();
    Agrega_Proporcion();
    Agrega_Salir_Ayuda(true);
    Termina_Construccion();
}

frmMenu_FA::~frmMenu_FA() = default;

// True tells the caller that the key was dealt with, even when no window opened.
bool frmMenu_FA::Ejecuta_Propia(const QString& clave)
{
    if (const int modo = Modo_Grafica(clave); modo > 0) {
        // Leaving before the push matters: with no form to take it, the mode would stay on the
        // stack for whichever form pops next.
        if (!Opcion_Registrada(clave)) return true;
        // The mode is pushed only for a window that will pop it: an open one is brought forward.
        Intercambio intercambio;
        // With B_MEJORES closed, 2 is pushed and the new window takes it; chosen again while open,
        // nothing is pushed and Abre_Forma gets the key alone. The check must precede Abre_Forma,
        // which changes its answer.
        if (!Forma_Abierta(clave)) Apila_Valor(modo);
        Abre_Forma(clave);
        return true;
    }
    return VentanaModulo::Ejecuta_Propia(clave);
}

}  // namespace KVL_FA
