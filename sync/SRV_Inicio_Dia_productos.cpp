// The product and stock files of the central start of day (PASO19 to PASO26): products, their
// units, associated products, subcodes, warehouses, warehouse stock, locations and location stock
// of the store's company. The builder has made the connections and steps; this adds their tasks.
// Codes reach the queries only as bound values ($1 the company, $2 the branch). Stock quantities
// are rounded to the decimals of their product's type and written whole, never as asterisks.
// The small files' rows are ordered by their key. The units and the two stock files, with the price
// file the company's largest, come in the order the server reads them: the store loads them whole
// into tables, and sorting their hundreds of thousands of rows was most of the export's time.
// In these largest files a char(n) code is cast to text, which drops its padding as rtrim does but
// in one pass instead of two (rtrim of a char first casts it); a varchar code is trimmed.
#include "sync/SRV_Inicio_Dia_privado.h"

namespace {

struct ConsultaProductos {
    int paso;
    bool sucursal;   // the query also takes the store's branch as $2
    const char* sql;
};

const ConsultaProductos consultas_productos[] = {
    // PASO19: every product of the company, active or not, with its type's decimals and kind; a
    // product without its type row stays out.
    {19, false,
     "SELECT P.CODIGO_EMPRESA::text AS Expr1, rtrim(P.CODIGO_PRODUCTO) AS Expr2, P.DESCRIPCION_PRODUCTO, "
     "rtrim(P.CODIGO_BARRAS) AS Expr3, rtrim(P.COD_PRODUCTO_PROVEEDOR) AS Expr4, P.EXENTO_IVA, P.DESCUENTO_PRODUCTO, "
     "T.DECIMAL_EN_CANTIDAD, T.DECIMAL_EN_PRECIO, T.TIPO_PRODUCTO "
     "FROM IN_PRODUCTO P JOIN IN_TIPO_PRODUCTO T ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
     "AND P.CODIGO_TIPO_PROD = T.CODIGO_TIPO_PROD "
     "WHERE P.CODIGO_EMPRESA = $1 ORDER BY P.CODIGO_PRODUCTO"},
    // PASO20: the active units of the active products.
    {20, false,
     "SELECT U.CODIGO_EMPRESA::text AS Expr1, rtrim(U.CODIGO_PRODUCTO) AS Expr2, U.CODIGO_UM::text AS Expr3, "
     "U.DESCRIPCION_UM, U.FACTOR_CONVERSION FROM IN_PRODUCTO_UM U "
     "WHERE U.CODIGO_EMPRESA = $1 AND U.ESTADO_UM = 'A' AND EXISTS (SELECT 1 FROM IN_PRODUCTO P "
     "WHERE P.CODIGO_EMPRESA = U.CODIGO_EMPRESA AND P.CODIGO_PRODUCTO = U.CODIGO_PRODUCTO AND P.ESTADO_PRODUCTO = 'A')"},
    // PASO21: the add-ons of the active products that are not composed of them; the associated
    // product itself may be inactive.
    {21, false,
     "SELECT rtrim(A.CODIGO_EMPRESA) AS Expr1, rtrim(A.CODIGO_PRODUCTO) AS Expr2, rtrim(A.PRODUCTO_ASOCIADO) AS Expr3, "
     "A.CANTIDAD_ASOCIADA, rtrim(A.CODIGO_UM) AS Expr4 FROM IN_PRODUCTO_ASOCIADO A "
     "WHERE A.CODIGO_EMPRESA = $1 AND EXISTS (SELECT 1 FROM IN_PRODUCTO P "
     "WHERE P.CODIGO_EMPRESA = A.CODIGO_EMPRESA AND P.CODIGO_PRODUCTO = A.CODIGO_PRODUCTO AND P.ESTADO_PRODUCTO = 'A' "
     "AND coalesce(P.PRODUCTO_COMPUESTO, 'N') = 'N') "
     "ORDER BY A.CODIGO_PRODUCTO, A.PRODUCTO_ASOCIADO"},
    // PASO22: every subcode of the active products, whatever its own state; the level values as
    // stored, blanks included.
    {22, false,
     "SELECT rtrim(S.CODIGO_EMPRESA) AS Expr1, rtrim(S.CODIGO_PRODUCTO) AS Expr2, rtrim(S.SUBCODIGO_PRODUCTO) AS Expr3, "
     "rtrim(S.SUBCODIGO_BARRAS) AS Expr4, S.SUBCODIGO_N1, S.SUBCODIGO_N2, S.SUBCODIGO_N3, S.SUBCODIGO_N4, S.SUBCODIGO_N5 "
     "FROM IN_PRODUCTO_SUBCODIGO S WHERE S.CODIGO_EMPRESA = $1 AND EXISTS (SELECT 1 FROM IN_PRODUCTO P "
     "WHERE P.CODIGO_EMPRESA = S.CODIGO_EMPRESA AND P.CODIGO_PRODUCTO = S.CODIGO_PRODUCTO AND P.ESTADO_PRODUCTO = 'A') "
     "ORDER BY S.CODIGO_PRODUCTO, S.SUBCODIGO_PRODUCTO"},
    // PASO23: the company's active warehouses, 1 for those linked to the store's branch.
    {23, true,
     "SELECT rtrim(B.CODIGO_EMPRESA) AS Expr1, rtrim(B.CODIGO_BODEGA) AS Expr2, B.DESCRIPCION_BODEGA, B.RESPONSABLE_BODEGA, "
     "rtrim(B.CODIGO_BARRAS) AS Expr3, CASE WHEN EXISTS (SELECT 1 FROM IN_BODEGA_SUCURSAL BS "
     "WHERE BS.CODIGO_EMPRESA = B.CODIGO_EMPRESA AND BS.CODIGO_BODEGA = B.CODIGO_BODEGA AND BS.CODIGO_SUCURSAL = $2) "
     "THEN 1 ELSE 0 END AS Expr4 FROM IN_BODEGA B WHERE B.CODIGO_EMPRESA = $1 AND B.ESTADO_BODEGA = 'A' "
     "ORDER BY B.CODIGO_BODEGA"},
    // PASO24: the stock of the active products in the active warehouses. The warehouse is joined,
    // not looked up row by row: one row per key.
    {24, false,
     "SELECT BP.CODIGO_EMPRESA::text AS Expr1, BP.CODIGO_BODEGA::text AS Expr2, rtrim(BP.CODIGO_PRODUCTO) AS Expr3, "
     "round(coalesce(BP.DISPONIBLE_BP, 0), T.DECIMAL_EN_CANTIDAD) AS Expr4, "
     "round(coalesce(BP.RESERVA_BP, 0), T.DECIMAL_EN_CANTIDAD) AS Expr5, "
     "round(coalesce(BP.TRANSITO_BP, 0), T.DECIMAL_EN_CANTIDAD) AS Expr6 "
     "FROM IN_BODEGA_PRODUCTO BP JOIN IN_BODEGA B ON B.CODIGO_EMPRESA = BP.CODIGO_EMPRESA "
     "AND B.CODIGO_BODEGA = BP.CODIGO_BODEGA JOIN IN_PRODUCTO P ON BP.CODIGO_EMPRESA = P.CODIGO_EMPRESA "
     "AND BP.CODIGO_PRODUCTO = P.CODIGO_PRODUCTO JOIN IN_TIPO_PRODUCTO T ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
     "AND P.CODIGO_TIPO_PROD = T.CODIGO_TIPO_PROD "
     "WHERE BP.CODIGO_EMPRESA = $1 AND P.ESTADO_PRODUCTO = 'A' AND B.ESTADO_BODEGA = 'A'"},
    // PASO25: the active locations of the active warehouses.
    {25, false,
     "SELECT rtrim(U.CODIGO_EMPRESA) AS Expr1, rtrim(U.CODIGO_BODEGA) AS Expr2, rtrim(U.CODIGO_UBICA) AS Expr3, "
     "U.DESCRIPCION_UBICA, rtrim(U.CODIGO_BARRAS) AS Expr4 FROM IN_UBICACION U "
     "WHERE U.CODIGO_EMPRESA = $1 AND U.ESTADO_UBICA = 'A' AND EXISTS (SELECT 1 FROM IN_BODEGA B "
     "WHERE B.CODIGO_EMPRESA = U.CODIGO_EMPRESA AND B.CODIGO_BODEGA = U.CODIGO_BODEGA AND B.ESTADO_BODEGA = 'A') "
     "ORDER BY U.CODIGO_BODEGA, U.CODIGO_UBICA"},
    // PASO26: the stock at those locations, of active and inactive products alike; location and
    // warehouse joined as in PASO24.
    {26, false,
     "SELECT UP.CODIGO_EMPRESA::text AS Expr1, UP.CODIGO_BODEGA::text AS Expr2, rtrim(UP.CODIGO_UBICA) AS Expr3, "
     "rtrim(UP.CODIGO_PRODUCTO) AS Expr4, round(coalesce(UP.DISPONIBLE_UP, 0), T.DECIMAL_EN_CANTIDAD) AS Expr5, "
     "round(coalesce(UP.RESERVA_UP, 0), T.DECIMAL_EN_CANTIDAD) AS Expr6, "
     "round(coalesce(UP.TRANSITO_UP, 0), T.DECIMAL_EN_CANTIDAD) AS Expr7 "
     "FROM IN_UBICACION_PRODUCTO UP JOIN IN_UBICACION U ON U.CODIGO_EMPRESA = UP.CODIGO_EMPRESA "
     "AND U.CODIGO_BODEGA = UP.CODIGO_BODEGA AND U.CODIGO_UBICA = UP.CODIGO_UBICA "
     "JOIN IN_BODEGA B ON B.CODIGO_EMPRESA = U.CODIGO_EMPRESA AND B.CODIGO_BODEGA = U.CODIGO_BODEGA "
     "JOIN IN_PRODUCTO P ON UP.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND UP.CODIGO_PRODUCTO = P.CODIGO_PRODUCTO "
     "JOIN IN_TIPO_PRODUCTO T ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA AND P.CODIGO_TIPO_PROD = T.CODIGO_TIPO_PROD "
     "WHERE UP.CODIGO_EMPRESA = $1 AND U.ESTADO_UBICA = 'A' AND B.ESTADO_BODEGA = 'A'"},
};

}  // namespace

QList<ConsultaPaso> Consultas_Productos(const ParametrosTrabajo& p)
{
    QList<ConsultaPaso> consultas;
    for (const ConsultaProductos& c : consultas_productos) {
        QList<QVariant> valores{p.empresa_destino};
        if (c.sucursal) valores << p.sucursal_destino;
        consultas.append({c.paso, QString::fromLatin1(c.sql), valores});
    }
    return consultas;
}

void Genera_Pasos_Productos(Trabajo& trabajo, const ParametrosTrabajo& p)
{
    // Step k writes through the file connection k + 1.
    for (const ConsultaPaso& c : Consultas_Productos(p))
        trabajo.Tarea_Exporta(QStringLiteral("DTSTask_DTSDataPumpTask_%1").arg(c.paso), QStringLiteral("PASO%1").arg(c.paso),
                              1, c.sql, c.paso + 1, c.valores);
}
