/*
 * Maintains the product types of IN_TIPO_PRODUCTO on top of FormaCatalogo, with the short fields
 * set out in pairs. The constructor builds the fields and ties the sale type combo to a notice
 * about the purchase suggestion. Datos_seleccion declares the list over the same columns, and
 * Limpiar gives the price decimals their starting value once the base has cleared the fields.
 */
#include "inventory/selTIPOPRODUCTO.h"

#include "frame/ui/Entradas.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "inventory/Clasificacion.h"

#include <QComboBox>

namespace {

// Each item stands at the index equal to its own number, which Limpiar relies on: index 2 is the
// item "2". An item put in front would shift that default.
const QStringList Decimales = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                               QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")};

}  // namespace

selTIPOPRODUCTO::selTIPOPRODUCTO(QWidget* parent)
    : FormaCatalogo(QStringLiteral("selTIPOPRODUCTO"), QStringLiteral("Tipos de producto"), parent)
{
    Agrega_Clave(QStringLiteral("CODIGO_TIPO_PROD"), QStringLiteral("Código :"), 5);
    Agrega_Multilinea(QStringLiteral("DESCRIPCION_TIPO_PROD"), QStringLiteral("Descripción :"), 80, true);
    Agrega_Texto(QStringLiteral("DESCRIPCION_CORTA_TIPO_PROD"), QStringLiteral("Descripción corta :"), 20, false);

    // The decimals side by side, then the nature beside the sale type.
    auto [cantidad, precio] = Agrega_Fila_Doble();
    // Fields added after this call go into the given half of the row, so each Campos_En has to
    // come before the fields meant for it.
    Campos_En(cantidad);
    Agrega_Combo_Numero(QStringLiteral("DECIMAL_EN_CANTIDAD"), QStringLiteral("No. Decimales cantidad :"), Decimales,
                        true);
    Campos_En(precio);
    precio_ = Agrega_Combo_Numero(QStringLiteral("DECIMAL_EN_PRECIO"), QStringLiteral("No. Decimales precio :"),
                                  Decimales, true);
    auto [naturaleza, venta] = Agrega_Fila_Doble();
    Campos_En(naturaleza);
    Agrega_Combo(QStringLiteral("TIPO_PRODUCTO"), QStringLiteral("Naturaleza del tipo :"),
                 {QStringLiteral("P: Producto"), QStringLiteral("S: Servicio")}, true);
    Campos_En(venta);
    venta_ = Agrega_Combo(QStringLiteral("TIPO_VENTA_PRODUCTO"), QStringLiteral("Tipo de venta :"),
                          {QStringLiteral("N: Normal"), QStringLiteral("E: Estacional")}, true);
    // Ends the paired rows: without it the state field would land in the sale type's half.
    Campos_En(nullptr);
    Agrega_Estado(QStringLiteral("ESTADO_TIPO_PROD"), QStringLiteral("Estado :"));

    // Also when a loaded row changes the sale type shown.
    connect(venta_, &QComboBox::currentIndexChanged, this, [this] { TIPO_VENTA_PRODUCTO_Click(); });
}

void selTIPOPRODUCTO::Datos_seleccion()
{
    Tabla_Forma = QStringLiteral("IN_TIPO_PRODUCTO");
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    Define_Columna(QStringLiteral("CODIGO_TIPO_PROD"), QStringLiteral("Código"), 705, 0, c, 5, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_TIPO_PROD"), QStringLiteral("Descripción tipo producto"), 3360, 0, c, 80,
                   0);
    Define_Columna(QStringLiteral("DESCRIPCION_CORTA_TIPO_PROD"), QStringLiteral("Descripción corta"), 1440, 0, c, 20,
                   0);
    Define_Columna(QStringLiteral("DECIMAL_EN_CANTIDAD"), QStringLiteral("Dec. Cantidad"), 1200, 1, c, 1, 0);
    Define_Columna(QStringLiteral("DECIMAL_EN_PRECIO"), QStringLiteral("Dec. Precio"), 1020, 1, c, 1, 0);
    Define_Columna(Columna_Naturaleza(), QStringLiteral("Naturaleza"), 1300, 0, c, 20, 0);
    // Any sale type other than 'N', null included, is listed as seasonal.
    Define_Columna(QStringLiteral("Case TIPO_VENTA_PRODUCTO When 'N' Then 'N: Normal' Else 'E: Estacional' End"),
                   QStringLiteral("Tipo venta"), 1300, 0, c, 20, 0);
    Define_Columna(QStringLiteral("Case ESTADO_TIPO_PROD When 'A' Then 'A: Activo' Else 'I: Inactivo' End"),
                   QStringLiteral("Estado"), 1000, 0, c, 20, 0);
    Orden_Lista = QStringLiteral("1");
}

void selTIPOPRODUCTO::Limpiar()
{
    // The base clears the combos too, so the default for prices has to be set after it.
    FormaCatalogo::Limpiar();
    // Prices carry two decimals unless the type says otherwise.
    precio_->setCurrentIndex(2);
}

void selTIPOPRODUCTO::TIPO_VENTA_PRODUCTO_Click()
{
    // The test reads the combo's present code, so moving from E to N, or to no choice, gives no
    // notice.
    if (Extrae_Codigo(venta_) == QLatin1String("E"))
        Muestra_Aviso(QStringLiteral(
            "Los productos que tienen tipo de venta ESTACIONAL no participan en la sugerencia de compra."));
}
