/*
 * Describes the inventory module's main window: its groups, its options, and the menus built from
 * them. The constructor hands both tables to the base window, builds the bands and then fills the
 * menus by group key, so an option is described once for bar and menu. When an option is chosen,
 * the window deals itself with the product enquiry and the receipt split and leaves the other keys
 * to its base class.
 */
#include "inventory/frmMenu.h"

#include "frame/ui/Sistema.h"

#include <QMenu>

namespace {

// The keys given here are what the options name as their group and what the menus are filled by,
// so a renamed key must change in all three places. The last two groups get no entry from the
// option table below.
std::vector<VentanaPrincipal::Grupo> Grupos_IN()
{
    return {{"TB_INVADM", "Administración"},
            {"TB_INVOPE", "Operación"},
            {"TB_INVC_R", "Consultas y reportes"},
            {"TB_PERSONALIZAR", "Personalizar"},
            {"TB_HERRAMIENTA", "Herramientas"}};
}

// The bar's options, in the order of their groups and pop-ups. The options that open a form are
// shown once the program registers it.
std::vector<VentanaPrincipal::Opcion> Opciones_IN()
{
    // Holding the group keys once keeps the rows of a group from differing by a typing slip. A new
    // row that opens a form also needs its key registered in Registra_Opciones_IN, or it stays
    // hidden.
    const char* adm = "TB_INVADM";
    const char* ope = "TB_INVOPE";
    const char* con = "TB_INVC_R";
    return {
        {.clave = "B_COMPONENTE", .titulo = "Componentes", .ayuda = "Componentes para subcódigo de producto", .grupo = adm, .forma = true},
        {.clave = "B_TPOSUBCODIGO", .titulo = "Tipos subcódigo", .ayuda = "Tipos de subcódigo de producto", .grupo = adm, .forma = true},
        {.clave = "B_TPOINGRESO", .titulo = "Tipos de ingreso", .ayuda = "Catálogo de tipos de ingreso con costo", .grupo = adm, .forma = true},
        {.clave = "B_TIPOMOVPROD", .titulo = "Tipos de movimiento", .ayuda = "Catálogo de tipos de movimiento", .grupo = adm, .forma = true},
        {.clave = "B_TPOPROD", .titulo = "Tipos de producto", .ayuda = "Catálogo de tipos de producto", .grupo = adm, .forma = true},
        {.clave = "B_BODEGA", .titulo = "Bodegas", .ayuda = "Catálogo de bodegas", .grupo = adm, .forma = true},
        {.clave = "B_MARCA", .titulo = "Marcas", .ayuda = "Catálogo de marcas", .grupo = adm, .forma = true},
        {.clave = "B_FAMILIA", .titulo = "Familias", .ayuda = "Catálogo de familias de producto", .grupo = adm, .forma = true},
        {.clave = "B_PRODUCTO", .titulo = "Productos", .ayuda = "Catálogo de productos y servicios", .grupo = adm, .forma = true},
        {.clave = "B_PRECIO", .titulo = "Lista de precios", .ayuda = "Administración de listas de precios", .grupo = adm, .forma = true},
        {.clave = "B_MOVIMIENTO", .titulo = "Movimientos", .ayuda = "Entradas y Salidas de mercadería", .grupo = ope, .forma = true, .sucursal = true},
        {.clave = "B_INGRESO", .titulo = "Ingresos con costo", .ayuda = "Ingresos de mercadería con costo", .grupo = ope, .forma = true, .sucursal = true},
        {.clave = "B_TRASLADO_OUT", .titulo = "Salida de traslados", .ayuda = "Salidas de traslados de mercadería entre bodegas", .grupo = ope, .forma = true, .sucursal = true},
        {.clave = "B_TRASLADO_IN", .titulo = "Recepción traslados", .titulo_menu = "Recepción de traslados", .ayuda = "Recepción de traslados de mercadería entre bodegas", .grupo = ope, .forma = true, .sucursal = true},
        {.clave = "B_TOMAFISICA", .titulo = "Toma física", .ayuda = "Conteo físico de las existencias de los productos", .grupo = ope, .forma = true, .sucursal = true},
        {.clave = "B_CON_PROD", .titulo = "Productos", .ayuda = "Información general, existencias, movimientos, precios, etc.", .grupo = con, .forma = true},
        {.clave = "B_PRESUC", .titulo = "Precios * sucursal", .ayuda = "Reporte de precios por sucursal", .grupo = con, .forma = true},
        {.clave = "B_KARDEX", .titulo = "Kardex", .ayuda = "Kardex por bodega y producto", .grupo = con, .forma = true},
        {.clave = "B_VALINV", .titulo = "Valor inventario", .ayuda = "Valor del inventario", .grupo = con, .forma = true},
    };
}

}  // namespace

namespace KVL_IN {

// The order of the steps counts: the bands come before the menus, the menus are added in the order
// they appear from left to right, and the closing step runs when everything is in place.
frmMenu_IN::frmMenu_IN(QWidget* parent) : VentanaModulo(Grupos_IN(), Opciones_IN(), parent)
{
    // These are names of form classes, not option keys, except tmpDIVISION_IC, which serves as
    // both. They are the forms behind the options marked with sucursal, plus the receipt split; a
    // new document form that must keep the main window's selectors locked belongs here too.
    Formas_Bloqueo = {QStringLiteral("selMOVIMIENTO"), QStringLiteral("selINGRESO"), QStringLiteral("selTRASLADO_OUT"),
                      QStringLiteral("selTRASLADO_IN"), QStringLiteral("selTOMAFISICA"), QStringLiteral("tmpDIVISION_IC")};
    Construye_Bandas();
    Agrega_Accion(QStringLiteral("MB_GENERAL"), QStringLiteral("&Generales"));
    QMenu* inventario = Agrega_Menu(nullptr, QStringLiteral("PM_INVENTARIO"), QStringLiteral("&Inventario"));
    // Each row holds the submenu's own key, its caption and the key of the group whose options
    // fill it.
    const std::tuple<const char*, const char*, const char*> submenus[] = {{"PM_INVADM", "&Administración", "TB_INVADM"},
                                                                          {"PM_INVOPE", "&Operación", "TB_INVOPE"},
                                                                          {"PM_INVC_R", "&Consultas y reportes", "TB_INVC_R"}};
    for (const auto& [clave, titulo, grupo] : submenus) {
        // The captions hold accented letters and are read as UTF-8; the keys are plain ASCII, for
        // which Latin-1 is enough.
        QMenu* menu = Agrega_Menu(inventario, QLatin1String(clave), QString::fromUtf8(titulo));
        Llena_Menu(menu, grupo);
        // A group with no option yet stays out of the menu.
        menu->menuAction()->setVisible(!menu->isEmpty());
    }
    // Unlike the submenus above, this menu and the next are not hidden here when they have no
    // entry.
    Llena_Menu(Agrega_Menu(nullptr, QStringLiteral("PM_PERSONALIZAR"), QStringLiteral("Pers&onalizar")), "TB_PERSONALIZAR");
    Llena_Menu(Agrega_Menu(nullptr, QStringLiteral("PM_HERRAMIENTA"), QStringLiteral("&Herramientas")), "TB_HERRAMIENTA");
    Agrega_Menu_Ventanas();
    Agrega_Salir_Ayuda(true);
    Termina_Construccion();
}

frmMenu_IN::~frmMenu_IN() = default;

// True tells the caller that the key was dealt with; a key not recognised here gets the base
// class's answer.
bool frmMenu_IN::Ejecuta_Propia(const QString& clave)
{
    if (clave == QLatin1String("B_CON_PROD")) {
        // Every enquiry is a window of its own, started without a product.
        Intercambio intercambio;
        // The value must be pushed before the form opens, because the enquiry starts with it; the
        // empty one means no product. The exchange object declared above lives until the return
        // and so spans both steps.
        Apila_Valor(QString());
        Abre_Forma(clave, true);
        return true;
    }
    if (clave == QLatin1String("tmpDIVISION_IC")) {
        // The receipt split has no option of its own: the receipt form asks for its one window.
        Abre_Forma(clave);
        // Returning here keeps the key from the base class, since the option table has no row for
        // it.
        return true;
    }
    return VentanaModulo::Ejecuta_Propia(clave);
}

}  // namespace KVL_IN
