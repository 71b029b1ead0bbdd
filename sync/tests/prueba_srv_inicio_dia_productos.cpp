// The product and stock files of the central start of day on the demonstration central database:
// a job of the test's own with the builder's connections and steps runs them into a temporary
// folder; the files are read back and compared with the database.
#include "sync/ArchivoIntercambio.h"
#include "sync/tests/TrabajoProductos.h"
#include "tests/support/BaseDatosPrueba.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <iterator>
#include <memory>

#include <gtest/gtest.h>

namespace {

// Beside the demonstration data: a second branch, a product type with 2 quantity decimals and one
// with 5, a product sold by weight with a comma and quotes in its name and no codes, an inactive
// product with units, a subcode and stock, a composite product, an add-on without unit or quantity
// and one of an inactive product, an inactive warehouse and an inactive location with stock, a
// warehouse without responsible or barcode linked only to the second branch, and another company
// with a copy of the first one's products, units, warehouses and stock; in that company, codes that
// differ only byte by byte: warehouse and location codes that start others or differ from them in a
// sign, and product codes with a trailing blank.
const char* datos_productos = R"(
INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL, ESTADO_SUCURSAL) VALUES ('01', '02', 'Otra sucursal', 'A');
INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, DECIMAL_EN_CANTIDAD, DECIMAL_EN_PRECIO, TIPO_PRODUCTO)
VALUES ('01', 'GRA', 'Granel', 2, 3, 'P'), ('01', 'FIN', 'Fino', 5, 5, 'S');
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_BARRAS, COD_PRODUCTO_PROVEEDOR, ESTADO_PRODUCTO,
                         CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA, EXENTO_IVA,
                         DESCUENTO_PRODUCTO)
SELECT '01', v.codigo, v.descripcion, NULL, NULL, 'A', v.tipo, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA,
       v.exento, v.descuento
FROM IN_PRODUCTO, (VALUES ('GRA001', 'Frijol, "a granel"  ', 'GRA', 'S', 12.5), ('FIN001', 'Hilo fino', 'FIN', 'N', 0))
     v(codigo, descripcion, tipo, exento, descuento)
WHERE CODIGO_EMPRESA = '01' AND CODIGO_PRODUCTO = 'CAM002';
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)
VALUES ('01', 'GRA001', 'LB', 'Libra', 1, 'A'), ('01', 'GRA001', 'QQ', 'Quintal, 100 libras', 100, 'A'),
       ('01', 'GRA001', 'KG', 'Kilogramo', 2.20462, 'I');
UPDATE IN_PRODUCTO SET ESTADO_PRODUCTO = 'I' WHERE CODIGO_EMPRESA = '01' AND CODIGO_PRODUCTO = 'PAN003';
INSERT INTO IN_PRODUCTO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_PRODUCTO, SUBCODIGO_PRODUCTO, SUBCODIGO_N1) VALUES ('01', 'PAN003', 'PAN003-X', 'X');
UPDATE IN_PRODUCTO SET PRODUCTO_COMPUESTO = 'S' WHERE CODIGO_EMPRESA = '01' AND CODIGO_PRODUCTO = 'ZAP001';
INSERT INTO IN_PRODUCTO_ASOCIADO (CODIGO_EMPRESA, CODIGO_PRODUCTO, PRODUCTO_ASOCIADO, CODIGO_UM, CANTIDAD_ASOCIADA)
VALUES ('01', 'CAM001', 'TEN004', NULL, NULL), ('01', 'CAM005', 'PAN003', 'UNI', 2.5), ('01', 'PAN003', 'TEN004', 'UNI', 1);
INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA, RESPONSABLE_BODEGA, CODIGO_BARRAS, ESTADO_BODEGA)
VALUES ('01', 'VIE', 'Bodega cerrada', 'Nadie', 'BOD-VIE', 'I'), ('01', 'NUL', 'Bodega de la otra sucursal  ', NULL, NULL, 'A');
INSERT INTO IN_BODEGA_SUCURSAL VALUES ('01', 'VIE', '01'), ('01', 'NUL', '02');
INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA, CODIGO_BARRAS, ESTADO_UBICA)
VALUES ('01', 'VIE', 'V-01', 'Estante de la bodega cerrada', NULL, 'A'), ('01', 'PRI', 'Z-99', 'Estante retirado', NULL, 'I'),
       ('01', 'NUL', 'N-01', 'Estante sin código de barras', '   ', 'A');
INSERT INTO IN_BODEGA_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP, RESERVA_BP, TRANSITO_BP)
VALUES ('01', 'PRI', 'GRA001', 12.5, -3, 0.004), ('01', 'NUL', 'FIN001', 9999999999.12345, 1.23456, 0),
       ('01', 'VIE', 'CAM002', 5, 0, 0);
UPDATE IN_BODEGA_PRODUCTO SET DISPONIBLE_BP = 12.4, TRANSITO_BP = 0.5 WHERE CODIGO_EMPRESA = '01' AND CODIGO_BODEGA = 'PRI'
   AND CODIGO_PRODUCTO = 'CAM002';
INSERT INTO IN_UBICACION_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP, RESERVA_UP, TRANSITO_UP)
VALUES ('01', 'PRI', 'A-01', 'GRA001', 12.5, -3, 0.004), ('01', 'NUL', 'N-01', 'FIN001', 9999999999.12345, 1.23456, 0),
       ('01', 'VIE', 'V-01', 'CAM002', 5, 0, 0), ('01', 'PRI', 'Z-99', 'CAM002', 7, 0, 0);
INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, ESTADO_EMPRESA) VALUES ('02', 'Otra empresa', '999', 'A');
DO $$
DECLARE
    t text;
BEGIN
    FOREACH t IN ARRAY ARRAY['IN_TIPO_PRODUCTO', 'IN_TIPO_SUBCODIGO', 'IN_FAMILIA', 'IN_SUBFAMILIA', 'IN_MARCA', 'IN_PRODUCTO',
                             'IN_PRODUCTO_UM', 'IN_PRODUCTO_ASOCIADO', 'IN_PRODUCTO_SUBCODIGO', 'IN_BODEGA', 'IN_UBICACION', 'IN_BODEGA_PRODUCTO', 'IN_UBICACION_PRODUCTO'] LOOP
        EXECUTE format('INSERT INTO %1$s SELECT (jsonb_populate_record(NULL::%1$s, to_jsonb(x) || ''{"codigo_empresa": "02"}'')).* '
                       'FROM %1$s x WHERE x.CODIGO_EMPRESA = ''01'' ON CONFLICT DO NOTHING', t);
    END LOOP;
END
$$;
INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('02', 'B', 'B'), ('02', 'B1', 'B1'), ('02', 'B!', 'B!');
INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA)
SELECT '02', b, u, u FROM (VALUES ('B', 'U'), ('B', 'U1'), ('B', 'U!'), ('B', 'U-1'), ('B1', 'U'), ('B!', 'U')) v (b, u);
INSERT INTO IN_PRODUCTO
SELECT (jsonb_populate_record(NULL::IN_PRODUCTO, to_jsonb(x) || jsonb_build_object('codigo_producto', v.c, 'codigo_barras', NULL))).*
FROM IN_PRODUCTO x, (VALUES ('P0'), ('P '), ('P'), ('P!')) v (c) WHERE x.CODIGO_EMPRESA = '02' AND x.CODIGO_PRODUCTO = 'CAM002';
INSERT INTO IN_BODEGA_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP)
SELECT '02', b, p, row_number() OVER () FROM unnest(ARRAY['B1', 'B', 'B!']) b, unnest(ARRAY['P0', 'P ', 'P', 'P!']) p;
INSERT INTO IN_UBICACION_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP)
SELECT '02', U.CODIGO_BODEGA, U.CODIGO_UBICA, p, row_number() OVER ()
FROM IN_UBICACION U, unnest(ARRAY['P0', 'P ', 'P', 'P!']) p WHERE U.CODIGO_EMPRESA = '02' AND U.CODIGO_BODEGA IN ('B', 'B1', 'B!');
)";

// The rows the central database holds for the company $E, file by file in step order.
const char* const filas_sql[] = {
    "SELECT count(*) FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = '$E'",
    "SELECT count(*) FROM IN_PRODUCTO_UM U JOIN IN_PRODUCTO P USING (CODIGO_EMPRESA, CODIGO_PRODUCTO) "
    "WHERE CODIGO_EMPRESA = '$E' AND U.ESTADO_UM = 'A' AND P.ESTADO_PRODUCTO = 'A'",
    "SELECT count(*) FROM IN_PRODUCTO_ASOCIADO A JOIN IN_PRODUCTO P USING (CODIGO_EMPRESA, CODIGO_PRODUCTO) "
    "WHERE CODIGO_EMPRESA = '$E' AND P.ESTADO_PRODUCTO = 'A' AND P.PRODUCTO_COMPUESTO = 'N'",
    "SELECT count(*) FROM IN_PRODUCTO_SUBCODIGO S JOIN IN_PRODUCTO P USING (CODIGO_EMPRESA, CODIGO_PRODUCTO) "
    "WHERE CODIGO_EMPRESA = '$E' AND P.ESTADO_PRODUCTO = 'A'",
    "SELECT count(*) FROM IN_BODEGA WHERE CODIGO_EMPRESA = '$E' AND ESTADO_BODEGA = 'A'",
    "SELECT count(*) FROM IN_BODEGA_PRODUCTO BP JOIN IN_PRODUCTO P USING (CODIGO_EMPRESA, CODIGO_PRODUCTO) "
    "JOIN IN_BODEGA B USING (CODIGO_EMPRESA, CODIGO_BODEGA) "
    "WHERE CODIGO_EMPRESA = '$E' AND P.ESTADO_PRODUCTO = 'A' AND B.ESTADO_BODEGA = 'A'",
    "SELECT count(*) FROM IN_UBICACION U JOIN IN_BODEGA B USING (CODIGO_EMPRESA, CODIGO_BODEGA) "
    "WHERE CODIGO_EMPRESA = '$E' AND U.ESTADO_UBICA = 'A' AND B.ESTADO_BODEGA = 'A'",
    "SELECT count(*) FROM IN_UBICACION_PRODUCTO UP JOIN IN_UBICACION U USING (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA) "
    "JOIN IN_BODEGA B USING (CODIGO_EMPRESA, CODIGO_BODEGA) "
    "WHERE CODIGO_EMPRESA = '$E' AND U.ESTADO_UBICA = 'A' AND B.ESTADO_BODEGA = 'A'",
};
static_assert(std::size(filas_sql) == std::size(archivos_productos));

using Filas = QList<QStringList>;

class InicioDiaProductos : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        bd = new BaseDatosPrueba(QStringLiteral("central"));
        bd->Carga_Demostracion();
        bd->Ejecuta(QString::fromUtf8(datos_productos));
    }
    static void TearDownTestSuite()
    {
        delete bd;
        bd = nullptr;
    }

    bool Corre(const QString& maquina, const QString& empresa, const QString& sucursal, const ParametrosBD& servidor)
    {
        Trabajo trabajo(QStringLiteral("SRV_Inicio_Dia"), carpeta.filePath(QStringLiteral("SRV_Inicio_Dia.log")));
        ParametrosTrabajo p = Parametros(maquina, empresa, sucursal, servidor);
        p.exportaciones = corrida;
        Arma_Trabajo_Productos(trabajo, p);
        const bool exito = trabajo.Ejecuta();
        errores = trabajo.Errores();
        return exito;
    }
    bool Corre(const QString& maquina, const QString& empresa, const QString& sucursal)
    {
        return Corre(maquina, empresa, sucursal, ParametrosBD{Socket_Cluster_Pruebas(), bd->Usuario(), bd->Clave(), bd->Nombre()});
    }

    ParametrosTrabajo Parametros(const QString& maquina, const QString& empresa, const QString& sucursal,
                                 const ParametrosBD& servidor = {}) const
    {
        ParametrosTrabajo p;
        p.bd = servidor;
        p.directorio_trabajo = carpeta.path() + QLatin1Char('/');
        p.nombre_maquina = maquina;
        p.empresa_destino = empresa;
        p.sucursal_destino = sucursal;
        return p;
    }
    QString Ruta(const QString& maquina, const ArchivoProducto& a) const
    {
        return Ruta_Producto(Parametros(maquina, {}, {}), a);
    }

    // The rows of step k's file as its reader gives them; a NULL field reads "<NULL>".
    Filas Lee(const QString& maquina, int paso) const
    {
        const ArchivoProducto& a = archivos_productos[paso - 19];
        LectorIntercambio lector;
        QString error;
        Filas filas;
        if (!lector.Abre(Ruta(maquina, a), Formato_Producto(a), &error)) {
            ADD_FAILURE() << a.sufijo << ": " << error.toStdString();
            return filas;
        }
        QStringList valores;
        QList<bool> nulos;
        while (lector.Siguiente(&valores, &nulos, &error)) {
            for (int k = 0; k < valores.size(); ++k)
                if (nulos.at(k)) valores[k] = QStringLiteral("<NULL>");
            filas << valores;
        }
        EXPECT_TRUE(error.isEmpty()) << a.sufijo << ": " << error.toStdString();
        return filas;
    }

    QByteArray Bytes(const QString& maquina, int paso) const
    {
        QFile f(Ruta(maquina, archivos_productos[paso - 19]));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        return f.readAll();
    }

    // The rows of a file whose column `columna` equals `valor`.
    static Filas Con(const Filas& filas, int columna, const QString& valor)
    {
        Filas r;
        for (const QStringList& f : filas)
            if (f.at(columna) == valor) r << f;
        return r;
    }

    static inline BaseDatosPrueba* bd = nullptr;
    QTemporaryDir carpeta;
    QStringList errores;
    std::shared_ptr<ExportacionesCompartidas> corrida;   // the run the jobs belong to; none: each reads alone
};

TEST_F(InicioDiaProductos, CadaArchivoTieneLasFilasDeSuEmpresaYNingunaDeOtra)
{
    for (const QString& empresa : {QStringLiteral("01"), QStringLiteral("02")}) {
        const QString maquina = QStringLiteral("CAJA") + empresa;
        ASSERT_TRUE(Corre(maquina, empresa, QStringLiteral("01"))) << errores.join(QLatin1Char('\n')).toStdString();
        for (int k = 0; k < int(std::size(archivos_productos)); ++k) {
            const ArchivoProducto& a = archivos_productos[k];
            SCOPED_TRACE(std::string(a.sufijo) + " " + empresa.toStdString());
            const Filas filas = Lee(maquina, a.paso);
            EXPECT_GT(filas.size(), 0);
            EXPECT_EQ(QString::number(filas.size()), bd->Valor(QString::fromLatin1(filas_sql[k]).replace(QStringLiteral("$E"), empresa)));
            for (const QStringList& f : filas) EXPECT_EQ(f.at(0), empresa);
        }
    }
}

TEST_F(InicioDiaProductos, LosProductosViajanConSuTipoAunInactivosYSusUnidadesSoloActivas)
{
    ASSERT_TRUE(Corre(QStringLiteral("CAJA1"), QStringLiteral("01"), QStringLiteral("01")));
    const Filas productos = Lee(QStringLiteral("CAJA1"), 19);
    // No codes give empty texts; the name keeps its comma, quotes and blanks; the discount as stored.
    EXPECT_EQ(Con(productos, 1, QStringLiteral("GRA001")),
              (Filas{{"01", "GRA001", "Frijol, \"a granel\"  ", "", "", "S", "12.50", "2", "3", "P"}}));
    EXPECT_EQ(Con(productos, 1, QStringLiteral("FIN001")), (Filas{{"01", "FIN001", "Hilo fino", "", "", "N", "0.00", "5", "5", "S"}}));
    EXPECT_EQ(Con(productos, 1, QStringLiteral("CAM002")),
              (Filas{{"01", "CAM002", "Camisa polo de piqué", "7401234500002", "", "N", "0.00", "0", "2", "P"}}));
    // An inactive product still travels; none of its units does, nor an inactive unit.
    EXPECT_EQ(Con(productos, 1, QStringLiteral("PAN003")).size(), 1);
    const Filas unidades = Lee(QStringLiteral("CAJA1"), 20);
    EXPECT_TRUE(Con(unidades, 1, QStringLiteral("PAN003")).isEmpty());
    EXPECT_EQ(Con(unidades, 1, QStringLiteral("GRA001")),
              (Filas{{"01", "GRA001", "LB", "Libra", "1.00000"}, {"01", "GRA001", "QQ", "Quintal, 100 libras", "100.00000"}}));
    // Rows come in key order.
    QStringList codigos;
    for (const QStringList& f : productos) codigos << f.at(1);
    QStringList ordenados = codigos;
    std::sort(ordenados.begin(), ordenados.end());
    EXPECT_EQ(codigos, ordenados);
}

TEST_F(InicioDiaProductos, AsociadosDeProductosActivosNoCompuestosYSubcodigosConSusNivelesComoEstan)
{
    ASSERT_TRUE(Corre(QStringLiteral("CAJA1"), QStringLiteral("01"), QStringLiteral("01")));
    // The composite shoe's polish stays out, so do the add-ons of the inactive trousers; an add-on
    // that is itself inactive travels; no unit or quantity gives an empty text and an empty number.
    EXPECT_EQ(Lee(QStringLiteral("CAJA1"), 21),
              (Filas{{"01", "CAM001", "TEN004", "<NULL>", ""}, {"01", "CAM005", "PAN003", "2.50000", "UNI"}}));
    const Filas subcodigos = Lee(QStringLiteral("CAJA1"), 22);
    EXPECT_TRUE(Con(subcodigos, 1, QStringLiteral("PAN003")).isEmpty());
    // The inactive large black trousers still travel; level values keep the blanks of their char(5).
    EXPECT_EQ(Con(subcodigos, 1, QStringLiteral("PAN001")).size(), 3);
    EXPECT_EQ(QString::number(subcodigos.size()), bd->Valor(QStringLiteral(
        "SELECT count(*) FROM IN_PRODUCTO_SUBCODIGO WHERE CODIGO_EMPRESA = '01' AND CODIGO_PRODUCTO IN ('CAM001', 'PAN001')")));
    for (const QStringList& f : subcodigos) {
        const QString esperado = bd->Valor(QStringLiteral(
            "SELECT coalesce(rtrim(SUBCODIGO_BARRAS), '') || '|' || (SELECT string_agg(CASE WHEN n IS NULL THEN '' "
            "ELSE rpad(n::text, 5) END, '|' ORDER BY i) FROM unnest(ARRAY[SUBCODIGO_N1, SUBCODIGO_N2, SUBCODIGO_N3, "
            "SUBCODIGO_N4, SUBCODIGO_N5]) WITH ORDINALITY AS u (n, i)) FROM IN_PRODUCTO_SUBCODIGO "
            "WHERE CODIGO_EMPRESA = '01' AND CODIGO_PRODUCTO = '%1' AND SUBCODIGO_PRODUCTO = '%2'").arg(f.at(1), f.at(2)));
        EXPECT_EQ(f.mid(3).join(QLatin1Char('|')), esperado);
        EXPECT_EQ(f.at(4).size(), 5) << f.join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(InicioDiaProductos, LasBodegasActivasMarcanLasDeLaSucursalDelPunto)
{
    ASSERT_TRUE(Corre(QStringLiteral("CAJA1"), QStringLiteral("01"), QStringLiteral("01")));
    ASSERT_TRUE(Corre(QStringLiteral("CAJA2"), QStringLiteral("01"), QStringLiteral("02")));
    const Filas sucursal1 = Lee(QStringLiteral("CAJA1"), 23);
    EXPECT_EQ(sucursal1,
              (Filas{{"01", "ALM", "Almacén de la tienda", "Jefe de tienda", "BOD-ALM", "1"},
                     {"01", "CDI", "Centro de distribución", "Jefe de distribución", "BOD-CDI", "0"},
                     {"01", "NUL", "Bodega de la otra sucursal  ", "", "", "0"},
                     {"01", "PRI", "Bodega principal", "Encargado de bodega", "BOD-PRI", "1"}}));
    const Filas sucursal2 = Lee(QStringLiteral("CAJA2"), 23);
    ASSERT_EQ(sucursal2.size(), 4);
    for (const QStringList& f : sucursal2) EXPECT_EQ(f.at(5), f.at(1) == QLatin1String("NUL") ? "1" : "0");
    // Every store of the company gets the same stock and locations, whatever its branch.
    for (const int paso : {24, 25, 26}) EXPECT_EQ(Lee(QStringLiteral("CAJA1"), paso), Lee(QStringLiteral("CAJA2"), paso)) << paso;
}

TEST_F(InicioDiaProductos, LasExistenciasSeRedondeanALosDecimalesDelTipoSinDesbordarse)
{
    ASSERT_TRUE(Corre(QStringLiteral("CAJA1"), QStringLiteral("01"), QStringLiteral("01")));
    const Filas bodegas = Lee(QStringLiteral("CAJA1"), 24);
    EXPECT_EQ(Con(bodegas, 2, QStringLiteral("GRA001")), (Filas{{"01", "PRI", "GRA001", "12.50", "-3.00", "0.00"}}));
    // Ten integer digits keep their five decimals: no asterisks, nothing cut.
    EXPECT_EQ(Con(bodegas, 2, QStringLiteral("FIN001")), (Filas{{"01", "NUL", "FIN001", "9999999999.12345", "1.23456", "0.00000"}}));
    // A type without decimals rounds 12.4 to 12 and 0.5 up to 1.
    const Filas camisa = Con(Con(bodegas, 2, QStringLiteral("CAM002")), 1, QStringLiteral("PRI"));
    ASSERT_EQ(camisa.size(), 1);
    EXPECT_EQ(camisa.at(0).mid(3), (QStringList{"12", bd->Valor(QStringLiteral(
        "SELECT round(RESERVA_BP)::text FROM IN_BODEGA_PRODUCTO WHERE CODIGO_EMPRESA = '01' AND CODIGO_BODEGA = 'PRI' "
        "AND CODIGO_PRODUCTO = 'CAM002'")), "1"}));
    // Neither the closed warehouse's stock nor the inactive product's.
    EXPECT_TRUE(Con(bodegas, 1, QStringLiteral("VIE")).isEmpty());
    EXPECT_TRUE(Con(bodegas, 2, QStringLiteral("PAN003")).isEmpty());

    const Filas ubicaciones = Lee(QStringLiteral("CAJA1"), 25);
    EXPECT_TRUE(Con(ubicaciones, 1, QStringLiteral("VIE")).isEmpty());
    EXPECT_TRUE(Con(ubicaciones, 2, QStringLiteral("Z-99")).isEmpty());
    EXPECT_EQ(Con(ubicaciones, 1, QStringLiteral("NUL")), (Filas{{"01", "NUL", "N-01", "Estante sin código de barras", ""}}));
    EXPECT_EQ(Con(ubicaciones, 2, QStringLiteral("R-01")), (Filas{{"01", "ALM", "R-01", "Rack de devoluciones", ""}}));

    const Filas existencias = Lee(QStringLiteral("CAJA1"), 26);
    EXPECT_EQ(Con(existencias, 3, QStringLiteral("GRA001")), (Filas{{"01", "PRI", "A-01", "GRA001", "12.50", "-3.00", "0.00"}}));
    EXPECT_EQ(Con(existencias, 3, QStringLiteral("FIN001")),
              (Filas{{"01", "NUL", "N-01", "FIN001", "9999999999.12345", "1.23456", "0.00000"}}));
    // The inactive product's stock at a location travels; none at a closed warehouse or location.
    EXPECT_FALSE(Con(existencias, 3, QStringLiteral("PAN003")).isEmpty());
    EXPECT_TRUE(Con(existencias, 1, QStringLiteral("VIE")).isEmpty());
    EXPECT_TRUE(Con(existencias, 2, QStringLiteral("Z-99")).isEmpty());
}

// Every stock row once, with its own codes: codes that start others or differ from them in a
// sign, and two products that differ only in a trailing blank, each with its own quantity.
TEST_F(InicioDiaProductos, LasExistenciasLlevanCadaFilaConSusCodigos)
{
    ASSERT_TRUE(Corre(QStringLiteral("CAJA02"), QStringLiteral("02"), QStringLiteral("01")));
    const struct {
        int paso;
        int columnas;   // the codes before the available quantity
        int filas;      // of the warehouses B, B1 and B!
        const char* fila;    // a stock row as the file gives its codes and quantity
        const char* tabla;
    } casos[] = {
        {24, 2, 12, "rtrim(CODIGO_BODEGA) || '|' || rtrim(CODIGO_PRODUCTO) || '|' || DISPONIBLE_BP::int", "IN_BODEGA_PRODUCTO"},
        {26, 3, 24, "rtrim(CODIGO_BODEGA) || '|' || CODIGO_UBICA || '|' || rtrim(CODIGO_PRODUCTO) || '|' || DISPONIBLE_UP::int",
         "IN_UBICACION_PRODUCTO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.paso);
        QStringList filas;
        for (const QStringList& f : Lee(QStringLiteral("CAJA02"), c.paso))
            if (QStringList{"B", "B1", "B!"}.contains(f.at(1))) filas << f.mid(1, c.columnas + 1).join(QLatin1Char('|'));
        QStringList esperadas = bd->Valor(QStringLiteral("SELECT string_agg(%1, ';') FROM %2 "
                                                         "WHERE CODIGO_EMPRESA = '02' AND CODIGO_BODEGA IN ('B', 'B1', 'B!')")
                                              .arg(QLatin1String(c.fila), QLatin1String(c.tabla)))
                                    .split(QLatin1Char(';'));
        // The large files come in the order the server reads them.
        filas.sort();
        esperadas.sort();
        EXPECT_EQ(filas, esperadas);
        EXPECT_EQ(filas.size(), c.filas);
    }
}

TEST_F(InicioDiaProductos, UnCodigoConComillasNoCambiaLaConsulta)
{
    // The company travels as a bound value: a quote in it finds no company and breaks nothing.
    ASSERT_TRUE(Corre(QStringLiteral("CAJA1"), QStringLiteral("01' OR '1' = '1"), QStringLiteral("01' OR '1' = '1")));
    for (const ArchivoProducto& a : archivos_productos) EXPECT_TRUE(Lee(QStringLiteral("CAJA1"), a.paso).isEmpty()) << a.sufijo;
}

TEST_F(InicioDiaProductos, SinServidorCadaPasoFallaYNoDejaArchivo)
{
    const ParametrosBD nadie{carpeta.filePath(QStringLiteral("sin-servidor")), bd->Usuario(), bd->Clave(), bd->Nombre()};
    EXPECT_FALSE(Corre(QStringLiteral("CAJA1"), QStringLiteral("01"), QStringLiteral("01"), nadie));
    EXPECT_EQ(errores.size(), 8);
    for (const ArchivoProducto& a : archivos_productos) EXPECT_FALSE(QFile::exists(Ruta(QStringLiteral("CAJA1"), a))) << a.sufijo;
}

TEST_F(InicioDiaProductos, LasTiendasDeUnaCorridaRecibenLasMismasFilasQueSiCadaUnaLeyeraLasSuyas)
{
    struct Tienda { const char* empresa; const char* sucursal; };
    const Tienda tiendas[] = {{"01", "01"}, {"01", "02"}, {"02", "01"}, {"01", "01"}};
    for (int k = 0; k < int(std::size(tiendas)); ++k)
        ASSERT_TRUE(Corre(QStringLiteral("SOLA%1").arg(k), QString::fromLatin1(tiendas[k].empresa), QString::fromLatin1(tiendas[k].sucursal)));
    corrida = std::make_shared<ExportacionesCompartidas>();
    for (int k = 0; k < int(std::size(tiendas)); ++k)
        ASSERT_TRUE(Corre(QStringLiteral("CAJA%1").arg(k), QString::fromLatin1(tiendas[k].empresa), QString::fromLatin1(tiendas[k].sucursal)));
    // The largest files come in the order the server reads them, which two reads need not share.
    const auto filas = [this](const QString& maquina, int paso) {
        Filas f = Lee(maquina, paso);
        std::sort(f.begin(), f.end());
        return f;
    };
    for (int k = 0; k < int(std::size(tiendas)); ++k)
        for (const ArchivoProducto& a : archivos_productos)
            EXPECT_EQ(filas(QStringLiteral("CAJA%1").arg(k), a.paso), filas(QStringLiteral("SOLA%1").arg(k), a.paso)) << k << a.sufijo;
    // The branch's warehouses differ, and so does the other company's every file.
    EXPECT_NE(Bytes(QStringLiteral("CAJA0"), 23), Bytes(QStringLiteral("CAJA1"), 23));
    for (const ArchivoProducto& a : archivos_productos) EXPECT_NE(Bytes(QStringLiteral("CAJA0"), a.paso), Bytes(QStringLiteral("CAJA2"), a.paso)) << a.sufijo;
}

TEST_F(InicioDiaProductos, UnaCorridaLeeCadaArchivoComunUnaVezSalvoQueSuArchivoHayaCambiado)
{
    const QString cambia = QStringLiteral("UPDATE IN_BODEGA_PRODUCTO SET DISPONIBLE_BP = DISPONIBLE_BP %1 1 WHERE CODIGO_EMPRESA = '01' "
                                          "AND CODIGO_BODEGA = 'PRI' AND CODIGO_PRODUCTO = 'GRA001'; "
                                          "UPDATE IN_UBICACION_PRODUCTO SET DISPONIBLE_UP = DISPONIBLE_UP %1 1 WHERE CODIGO_EMPRESA = '01' "
                                          "AND CODIGO_BODEGA = 'PRI' AND CODIGO_UBICA = 'A-01' AND CODIGO_PRODUCTO = 'GRA001'");
    const auto disponible = [this](const QString& maquina, int paso) {
        const Filas f = Con(Lee(maquina, paso), paso == 24 ? 2 : 3, QStringLiteral("GRA001"));
        return f.size() == 1 ? f.at(0).at(paso == 24 ? 3 : 4) : QString();
    };
    corrida = std::make_shared<ExportacionesCompartidas>();
    ASSERT_TRUE(Corre(QStringLiteral("CAJA1"), QStringLiteral("01"), QStringLiteral("01")));
    bd->Ejecuta(cambia.arg(QLatin1Char('+')));
    struct Deshace {
        BaseDatosPrueba* bd;
        QString sql;
        ~Deshace() { bd->Ejecuta(sql); }
    } deshace{bd, cambia.arg(QLatin1Char('-'))};

    // A later store of the run takes the files as the run first read them.
    ASSERT_TRUE(Corre(QStringLiteral("CAJA2"), QStringLiteral("01"), QStringLiteral("01")));
    for (const ArchivoProducto& a : archivos_productos)
        EXPECT_EQ(Bytes(QStringLiteral("CAJA2"), a.paso), Bytes(QStringLiteral("CAJA1"), a.paso)) << a.sufijo;
    EXPECT_EQ(disponible(QStringLiteral("CAJA2"), 24), QStringLiteral("12.50"));

    // A file gone or changed since is read again; the others are still taken as they were.
    ASSERT_TRUE(QFile::remove(Ruta(QStringLiteral("CAJA1"), archivos_productos[24 - 19])));
    {
        QFile f(Ruta(QStringLiteral("CAJA1"), archivos_productos[26 - 19]));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("\r\n");
    }
    ASSERT_TRUE(Corre(QStringLiteral("CAJA3"), QStringLiteral("01"), QStringLiteral("01")));
    EXPECT_EQ(disponible(QStringLiteral("CAJA3"), 24), QStringLiteral("13.50"));
    EXPECT_EQ(disponible(QStringLiteral("CAJA3"), 26), QStringLiteral("13.50"));
    EXPECT_EQ(Bytes(QStringLiteral("CAJA3"), 25), Bytes(QStringLiteral("CAJA1"), 25));

    // The next run reads everything again.
    corrida = std::make_shared<ExportacionesCompartidas>();
    ASSERT_TRUE(Corre(QStringLiteral("CAJA4"), QStringLiteral("01"), QStringLiteral("01")));
    EXPECT_EQ(disponible(QStringLiteral("CAJA4"), 24), QStringLiteral("13.50"));
    EXPECT_EQ(disponible(QStringLiteral("CAJA4"), 26), QStringLiteral("13.50"));
}

}  // namespace
