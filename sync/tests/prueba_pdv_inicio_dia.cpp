// The store's start of day on a real store database: the 26 files of a day, written with the
// exchange-file writer, replace the store copies in one transaction; a broken or missing file or a
// login without the right keeps yesterday's copies whole; the till's unsent clients stay; a range's
// current number does not go back unless the store lowered it; blanks that stand for NULL become NULL;
// a row naming no product of the batch is refused; the store database records the batch it loaded
// and refuses it again or an older one, two computers loading at once taking turns.
#include "sync/ArchivoIntercambio.h"
#include "frame/db/EnlaceBD.h"
#include "sync/Trabajos.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/Sesion.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <future>

#include <gtest/gtest.h>

namespace {

using Filas = QList<QList<QVariant>>;
using Dia = QMap<QString, Filas>;

const QString maquina = QStringLiteral("CAJA1");
const QVariant nulo;

// The quote mask of each file, as the central start of day writes it: texts quoted, the rest bare.
const QMap<QString, QString> mascaras = {
    {QStringLiteral("PV_MONEDA"), QStringLiteral("11110")},
    {QStringLiteral("PV_LISTA_PRECIO"), QStringLiteral("111110")},
    {QStringLiteral("PV_PARAMETRO"), QStringLiteral("11111110111111101")},
    {QStringLiteral("PV_MOTIVO"), QStringLiteral("1111")},
    {QStringLiteral("PV_EMPRESA_IMAGEN"), QStringLiteral("110")},
    {QStringLiteral("PV_SERIE"), QStringLiteral("111111")},
    {QStringLiteral("PV_SERIE_CORRELATIVO"), QStringLiteral("111000001101")},
    {QStringLiteral("PV_CLIENTE"), QStringLiteral("1101111101110")},
    {QStringLiteral("PV_CLIENTE_DESCUENTO"), QStringLiteral("1011110")},
    {QStringLiteral("PV_CLIENTE_OMISION"), QStringLiteral("1110111")},
    {QStringLiteral("PV_BANCO"), QStringLiteral("111")},
    {QStringLiteral("PV_BANCO_CUENTA"), QStringLiteral("111111")},
    {QStringLiteral("PV_PUNTO_VENTA"), QStringLiteral("1111111")},
    {QStringLiteral("PV_PUNTO_VENTA_GAVETA"), QStringLiteral("111110")},
    {QStringLiteral("PV_VENDEDOR"), QStringLiteral("1111")},
    {QStringLiteral("PV_OTRO_TIPO_PAGO"), QStringLiteral("1111111111111")},
    {QStringLiteral("PV_NIVEL_PRECIO"), QStringLiteral("111000")},
    {QStringLiteral("PV_EMISOR_TC"), QStringLiteral("111")},
    {QStringLiteral("PV_PRODUCTO"), QStringLiteral("1111110001")},
    {QStringLiteral("PV_PRODUCTO_UM"), QStringLiteral("11110")},
    {QStringLiteral("PV_PRODUCTO_ASOCIADO"), QStringLiteral("11101")},
    {QStringLiteral("PV_PRODUCTO_SUBCODIGO"), QStringLiteral("111111111")},
    {QStringLiteral("PV_BODEGA"), QStringLiteral("111110")},
    {QStringLiteral("PV_BODEGA_PRODUCTO"), QStringLiteral("111000")},
    {QStringLiteral("PV_UBICACION"), QStringLiteral("11111")},
    {QStringLiteral("PV_UBICACION_PRODUCTO"), QStringLiteral("1111000")},
};

// A picture of 40,000 bytes (80,000 hexadecimal digits in its file), every byte value included.
QByteArray Imagen(int dia)
{
    QByteArray imagen(40000, '\0');
    for (int k = 0; k < imagen.size(); ++k) imagen[k] = char((k * 7 + dia) % 256);
    return imagen;
}

// A whole day of master data for company 01, branch 01; `dia` changes a few values from day to day.
Dia Datos_Del_Dia(int dia)
{
    const QString s = QString::number(dia);
    Dia d;
    d[QStringLiteral("PV_MONEDA")] = {{"01", "GTQ", "Quetzal", "Q", 1}, {"01", "USD", "Dólar", "$", QStringLiteral("7.%1").arg(7 + dia)}};
    d[QStringLiteral("PV_LISTA_PRECIO")] = {{"01", "GTQ", "CAM001", "UNI", "PUB", 100 + dia},
                                            {"01", "GTQ", "CIN001", "UNI", "PUB", "45.5"}};
    d[QStringLiteral("PV_PARAMETRO")] = {{"01", "Empresa Uno", "1234567-8", "01", "Central", "Zona 1", "2222-3333", 12,
                                          "S", "S", "N", "N", "UNI", "GTQ", "USD", 10, "S"}};
    d[QStringLiteral("PV_MOTIVO")] = {{"01", "ANFAC", "ERR", QString(QStringLiteral("Error de digitación ") + s)}};
    d[QStringLiteral("PV_EMPRESA_IMAGEN")] = {{"01", "JPG", Imagen(dia)}};
    d[QStringLiteral("PV_SERIE")] = {{"01", "01", "A", "Serie A", "A", "Factura_Estandar"}, {"01", "01", "B", "Serie B", "M", ""}};
    const QDateTime creada(QDate(2024, 1, 2), QTime(8, 30, 5));
    d[QStringLiteral("PV_SERIE_CORRELATIVO")] = {
        {"01", "01", "A", 1, 1, 120, 1000, 10, "2024-1 del: 02/01/2024", "admin", creada, "A"},
        {"01", "01", "A", 2, 1001, nulo, 2000, 10, "2024-2 del: 02/01/2024", "admin", creada, "P"},
        {"01", "01", "B", 1, 1, 100, 500, 0, "2024-3 del: 02/01/2024", "admin", creada, "A"}};
    d[QStringLiteral("PV_CLIENTE")] = {
        {"01", "1111-1", 55, "Juan Pérez", "Calle 1", "5555", "N", "S", 5, "GTQ", "", "S", 0},
        {"01", "2222-2", 77, QString(QStringLiteral("Ana, día ") + s), "Calle 2", "", "N", "S", 0, "GTQ", "PUB", "N", 0}};
    d[QStringLiteral("PV_CLIENTE_DESCUENTO")] = {{"01", 55, "TARJETA-55", "B", "", "", 10}};
    d[QStringLiteral("PV_CLIENTE_OMISION")] = {{"01", "N", "S", 0, "N", "GTQ", ""}};
    d[QStringLiteral("PV_BANCO")] = {{"01", "BI", "Banco Industrial"}};
    d[QStringLiteral("PV_BANCO_CUENTA")] = {{"01", "BI", "C1", "001-1", "Cuenta uno", "GTQ"}};
    d[QStringLiteral("PV_PUNTO_VENTA")] = {{"01", "01", "P1", "A", "A", "caja1", "Pedro"}};
    d[QStringLiteral("PV_PUNTO_VENTA_GAVETA")] = {{"01", "01", "P1", "GTQ", "Caja quetzales", "500.25"}};
    d[QStringLiteral("PV_VENDEDOR")] = {{"01", "V1", "Vendedor uno", ""}};
    d[QStringLiteral("PV_OTRO_TIPO_PAGO")] = {
        {"01", "VAL", "", "N", QStringLiteral("Número"), "", "", "", "", "", "", "", ""},
        {"01", "TRF", "Transferencia", "C", "Banco", "N", "Referencia", "", "", "", "", "", ""},
        {"01", "DOL", QStringLiteral("Dólares"), "N", "Monto", "", "", "", "", "", "", "M", "USD"}};
    d[QStringLiteral("PV_NIVEL_PRECIO")] = {{"01", "PUB", QStringLiteral("Público"), 1, nulo, nulo}};
    d[QStringLiteral("PV_EMISOR_TC")] = {{"01", "VI", "Visa"}};
    d[QStringLiteral("PV_PRODUCTO")] = {
        {"01", "CAM001", QString(QStringLiteral("Camisa, día ") + s), "", "", "N", 0, 0, 2, "P"},
        {"01", "CIN001", QStringLiteral("Cinturón"), "7501", "", "N", 5, 2, 2, "P"}};
    d[QStringLiteral("PV_PRODUCTO_UM")] = {{"01", "CAM001", "UNI", "Unidad", 1}, {"01", "CAM001", "DOC", "Docena", 12},
                                           {"01", "CIN001", "UNI", "Unidad", 1}};
    d[QStringLiteral("PV_PRODUCTO_ASOCIADO")] = {{"01", "CAM001", "CIN001", nulo, ""}};
    d[QStringLiteral("PV_PRODUCTO_SUBCODIGO")] = {{"01", "CAM001", "AZUL-M", "", "AZ", "M", "", "", ""}};
    d[QStringLiteral("PV_BODEGA")] = {{"01", "PRI", "Principal", "", "", 1}};
    d[QStringLiteral("PV_BODEGA_PRODUCTO")] = {{"01", "PRI", "CAM001", 10 + dia, 0, 0}};
    d[QStringLiteral("PV_UBICACION")] = {{"01", "PRI", "A-01", "Pasillo A", ""}};
    d[QStringLiteral("PV_UBICACION_PRODUCTO")] = {{"01", "PRI", "A-01", "CAM001", 10 + dia, 0, 0}};
    return d;
}

class InicioDiaTienda : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        bd = new BaseDatosPrueba(QStringLiteral("tienda"));
        login = bd->Crea_Login_Intercambio(QStringLiteral("sync"));
    }
    static void TearDownTestSuite()
    {
        delete bd;
        bd = nullptr;
    }
    void SetUp() override
    {
        bd->Ejecuta(QStringLiteral(
            "DELETE FROM PV_FACTURA_ENC; DELETE FROM PV_SERIE_CORRELATIVO_BAJADO; DELETE FROM PV_CLIENTE;"
            "UPDATE PV_LOTE_CARGADO SET ID_LOTE = NULL, FECHA_LOTE = NULL, MAQUINA = NULL, FECHA_CARGA = NULL"));
    }

    ParametrosTrabajo Parametros(const QString& usuario = login) const
    {
        ParametrosTrabajo p;
        p.bd = ParametrosBD{Socket_Cluster_Pruebas(), usuario, bd->Clave(), bd->Nombre()};
        p.directorio_trabajo = carpeta.path() + QLatin1Char('/');
        p.nombre_maquina = maquina;
        return p;
    }
    QString Ruta(const QString& tabla) const { return carpeta.filePath(maquina + QLatin1Char('_') + tabla + QStringLiteral(".Kvl")); }

    void Escribe_Dia(const Dia& d) const
    {
        for (auto it = d.begin(); it != d.end(); ++it) {
            const QString& mascara = mascaras.value(it.key());
            QStringList columnas;
            for (int k = 0; k < mascara.size(); ++k) columnas << QStringLiteral("Col%1").arg(k + 1);
            EscritorIntercambio e;
            QString error;
            ASSERT_TRUE(e.Abre(Ruta(it.key()), FormatoIntercambio{columnas, mascara, false}, &error)) << error.toStdString();
            for (const QList<QVariant>& fila : it.value()) ASSERT_TRUE(e.Escribe(fila, &error)) << error.toStdString();
            ASSERT_TRUE(e.Cierra(&error)) << error.toStdString();
        }
    }
    static ResultadoTrabajo Carga(const ParametrosTrabajo& p) { return Ejecuta_PDV_Inicio_Dia(p); }
    ResultadoTrabajo Carga_Dia(int dia)
    {
        Escribe_Dia(Datos_Del_Dia(dia));
        return Carga(Parametros());
    }
    static std::string V(const QString& sql) { return bd->Valor(sql).toStdString(); }

    static inline BaseDatosPrueba* bd = nullptr;
    static inline QString login;
    QTemporaryDir carpeta;
};

TEST_F(InicioDiaTienda, LosArchivosDelDiaReemplazanCadaCopiaYDosCargasIgualesDejanLoMismo)
{
    ResultadoTrabajo r = Carga_Dia(1);
    ASSERT_TRUE(r.exito) << r.errores.join(QLatin1Char('\n')).toStdString();
    r = Carga_Dia(2);
    ASSERT_TRUE(r.exito) << r.errores.join(QLatin1Char('\n')).toStdString();

    EXPECT_EQ(V("SELECT TASA_EQUIVALENTE_A_BASE FROM PV_MONEDA WHERE CODIGO_MONEDA = 'USD'"), "7.9000000");
    EXPECT_EQ(V("SELECT string_agg(DESCRIPCION_PRODUCTO, '|' ORDER BY CODIGO_PRODUCTO) FROM PV_PRODUCTO"), "Camisa, día 2|Cinturón");
    EXPECT_EQ(V("SELECT PRECIO_VENTA FROM PV_LISTA_PRECIO WHERE CODIGO_PRODUCTO = 'CAM001'"), "102.00000");
    EXPECT_EQ(V("SELECT DISPONIBLE_BP || '/' || (SELECT DISPONIBLE_UP FROM PV_UBICACION_PRODUCTO) FROM PV_BODEGA_PRODUCTO"),
              "12.00000/12.00000");
    EXPECT_EQ(V("SELECT DESCRIPCION_MOTIVO FROM PV_MOTIVO"), "Error de digitación 2");
    EXPECT_EQ(V("SELECT TIPO_ARCHIVO || md5(IMAGEN) FROM PV_EMPRESA_IMAGEN"),
              "JPG" + QCryptographicHash::hash(Imagen(2), QCryptographicHash::Md5).toHex().toStdString());
    EXPECT_EQ(V("SELECT NOMBRE_PC || '/' || MONTO_INICIAL FROM PV_PUNTO_VENTA JOIN PV_PUNTO_VENTA_GAVETA USING (CODIGO_PUNTO_VENTA)"),
              "CAJA1/500.25");
    EXPECT_EQ(V("SELECT SUBCODIGO_PRODUCTO || '|' || SUBCODIGO_N1 || '|' || SUBCODIGO_N3 || '|' FROM PV_PRODUCTO_SUBCODIGO"),
              "AZUL-M|AZ||");
    EXPECT_EQ(V("SELECT FECHA_CREACION FROM PV_SERIE_CORRELATIVO WHERE CODIGO_SERIE = 'A' AND SECUENCIA = 1"),
              "2024-01-02 08:30:05");
    const char* conteo =
        "SELECT (SELECT count(*) FROM PV_MONEDA)::text || (SELECT count(*) FROM PV_LISTA_PRECIO)::text || (SELECT count(*) FROM PV_PARAMETRO)::text"
        " || (SELECT count(*) FROM PV_SERIE)::text || (SELECT count(*) FROM PV_SERIE_CORRELATIVO)::text || (SELECT count(*) FROM PV_CLIENTE)::text"
        " || (SELECT count(*) FROM PV_PRODUCTO_UM)::text || (SELECT count(*) FROM PV_OTRO_TIPO_PAGO)::text"
        " || (SELECT count(*) FROM PV_PRODUCTO_ASOCIADO)::text || (SELECT count(*) FROM PV_UBICACION)::text";
    EXPECT_EQ(V(conteo), "2212323311");

    const QString huella = bd->Huella();
    r = Carga(Parametros());
    ASSERT_TRUE(r.exito) << r.errores.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(bd->Huella(), huella);
}

// The texts of a batch the centre signed load as they are, control characters included (a row the
// centre held before it refused them): a tab in a billing name, a bell in a telephone, an escape in a
// product's description, a C1 control in a bank's name, beside the line breaks of an address. The
// day loads whole, and the next day's batch replaces them.
TEST_F(InicioDiaTienda, LosTextosConControlesDeUnLoteDeLaCentralSeCargan)
{
    Dia d = Datos_Del_Dia(1);
    d[QStringLiteral("PV_CLIENTE")][1][3] = QStringLiteral("Ana\tPérez");
    d[QStringLiteral("PV_CLIENTE")][1][4] = QStringLiteral("Calle 2\nZona 1");
    d[QStringLiteral("PV_CLIENTE")][0][5] = QStringLiteral("55\a55");
    d[QStringLiteral("PV_PRODUCTO")][0][2] = QStringLiteral("Camisa\x1b[5m");
    d[QStringLiteral("PV_BANCO")][0][2] = QString(QStringLiteral("Banco") + QChar(0x85) + QStringLiteral("Industrial"));
    Escribe_Dia(d);
    ResultadoTrabajo r = Carga(Parametros());
    ASSERT_TRUE(r.exito) << r.errores.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(V("SELECT string_agg(format('%s|%s|%s', NOMBRE_FACTURA, DIRECCION_FACTURA, TELEFONO_CLIENTE), ',' ORDER BY CODIGO_CLIENTE) "
                "FROM PV_CLIENTE"),
              "Juan Pérez|Calle 1|55\a55,Ana\tPérez|Calle 2\nZona 1|");
    EXPECT_EQ(V("SELECT DESCRIPCION_PRODUCTO FROM PV_PRODUCTO WHERE CODIGO_PRODUCTO = 'CAM001'"), "Camisa\x1b[5m");
    EXPECT_EQ(V("SELECT DESCRIPCION_BANCO FROM PV_BANCO"), "Banco\u0085Industrial");
    EXPECT_EQ(V("SELECT count(*) FROM PV_LISTA_PRECIO"), "2");

    r = Carga_Dia(2);
    ASSERT_TRUE(r.exito) << r.errores.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(V("SELECT string_agg(NOMBRE_FACTURA || '|' || coalesce(TELEFONO_CLIENTE, ''), ',' ORDER BY CODIGO_CLIENTE) FROM PV_CLIENTE"),
              "Juan Pérez|5555,Ana, día 2|");
    EXPECT_EQ(V("SELECT DESCRIPCION_PRODUCTO FROM PV_PRODUCTO WHERE CODIGO_PRODUCTO = 'CAM001'"), "Camisa, día 2");
}

TEST_F(InicioDiaTienda, UnArchivoRotoOFaltanteOUnLoginSinDerechoDejanLasCopiasDeAyerEnteras)
{
    ResultadoTrabajo r = Carga_Dia(1);
    ASSERT_TRUE(r.exito) << r.errores.join(QLatin1Char('\n')).toStdString();
    // A cashier with every right of the till is no login of the exchange.
    const QString sin_derecho = bd->Crea_Login(QStringLiteral("cajero"), false);
    bd->Ejecuta(QStringLiteral("INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, PERMITE_FAC, "
                               "PERMITE_CUA) VALUES ('%1', 'Cajero', 'Tienda', 1, 1, 1)")
                    .arg(sin_derecho));
    const QString ayer = bd->Huella();

    struct Caso {
        const char* nombre;
        const char* paso;   // the step whose error the run reports
        std::function<void(InicioDiaTienda&)> prepara;
        QString usuario;
        // What the run says of a row the copies refuse: the file, its line and the column, in Spanish.
        QStringList textos = {};
    };
    QList<Caso> casos = {
        {"factor que no es número", "PASO20",
         [](InicioDiaTienda& t) {
             Dia d = Datos_Del_Dia(2);
             d[QStringLiteral("PV_PRODUCTO_UM")].append({"01", "CIN001", "DOC", "Docena", "doce"});
             t.Escribe_Dia(d);
         }, login},
        {"comilla sin cerrar en la última fila", "PASO26",
         [](InicioDiaTienda& t) {
             t.Escribe_Dia(Datos_Del_Dia(2));
             QFile f(t.Ruta(QStringLiteral("PV_UBICACION_PRODUCTO")));
             ASSERT_TRUE(f.open(QIODevice::Append));
             f.write("\"01\",\"PRI\",\"A-02\r\n");
         }, login},
        {"archivo faltante", "PASO08",
         [](InicioDiaTienda& t) {
             t.Escribe_Dia(Datos_Del_Dia(2));
             ASSERT_TRUE(QFile::remove(t.Ruta(QStringLiteral("PV_CLIENTE"))));
         }, login},
        {"fila que la copia rechaza", "PASO27",
         [](InicioDiaTienda& t) {
             Dia d = Datos_Del_Dia(2);
             d[QStringLiteral("PV_MOTIVO")].append({"01", "OTRO", "X", "Clase que la tienda no guarda"});
             t.Escribe_Dia(d);
         }, login,
         {QStringLiteral("PASO27: CAJA1_PV_MOTIVO.Kvl, línea 2: la tabla PV_MOTIVO rechaza la fila por la regla "),
          QStringLiteral("(TIPO_MOTIVO = \"OTRO\")")}},
        {"rango que termina antes de empezar", "PASO27",
         [](InicioDiaTienda& t) {
             Dia d = Datos_Del_Dia(2);
             d[QStringLiteral("PV_SERIE_CORRELATIVO")][2] = {"01", "01", "B", 1, 300, nulo, 200, 0, "2024-3 del: 02/01/2024",
                                                            "admin", QDateTime(QDate(2024, 1, 2), QTime(8, 30, 5)), "A"};
             t.Escribe_Dia(d);
         }, login,
         {QStringLiteral("PASO27: CAJA1_PV_SERIE_CORRELATIVO.Kvl, línea 3: la tabla PV_SERIE_CORRELATIVO rechaza la fila por la regla "),
          QStringLiteral("NUMERO_FIN = \"200\"")}},
        {"precio negativo", "PASO27",
         [](InicioDiaTienda& t) {
             Dia d = Datos_Del_Dia(2);
             d[QStringLiteral("PV_LISTA_PRECIO")][1][5] = QStringLiteral("-45.5");
             t.Escribe_Dia(d);
         }, login,
         {QStringLiteral("PASO27: CAJA1_PV_LISTA_PRECIO.Kvl, línea 2: la tabla PV_LISTA_PRECIO rechaza la fila por la regla "),
          QStringLiteral("PRECIO_VENTA = \"-45.5")}},
        {"precio con 99 decimales que redondea fuera de la columna", "PASO02",
         [](InicioDiaTienda& t) {
             Dia d = Datos_Del_Dia(2);
             d[QStringLiteral("PV_LISTA_PRECIO")][1][5] = QString(QStringLiteral("9999999999.") + QString(99, QLatin1Char('9')));
             t.Escribe_Dia(d);
         }, login, {QStringLiteral("PASO02: CAJA1_PV_LISTA_PRECIO.Kvl, línea 2: "), QStringLiteral("PRECIO_VENTA")}},
        // Counted in characters: 79 letters and two of two bytes each are 81, one above the column.
        {"descripción de producto más larga que su columna", "PASO19",
         [](InicioDiaTienda& t) {
             Dia d = Datos_Del_Dia(2);
             d[QStringLiteral("PV_PRODUCTO")][1][2] = QString(QString(79, QLatin1Char('c')) + QStringLiteral("ñó"));
             t.Escribe_Dia(d);
         }, login,
         {QStringLiteral("PASO19: CAJA1_PV_PRODUCTO.Kvl, línea 2: el texto de la columna DESCRIPCION_PRODUCTO tiene 81 caracteres y "
                         "la columna admite 80")}},
        // What the centre never writes: a time with its zone.
        {"un rango creado con su zona horaria", "PASO07",
         [](InicioDiaTienda& t) {
             Dia d = Datos_Del_Dia(2);
             d[QStringLiteral("PV_SERIE_CORRELATIVO")][1][10] = QStringLiteral("2024-01-02 08:30:05+05");
             t.Escribe_Dia(d);
         }, login,
         {QStringLiteral("PASO07: CAJA1_PV_SERIE_CORRELATIVO.Kvl, línea 2: la fecha \"2024-01-02 08:30:05+05\" de la columna "
                         "FECHA_CREACION no es válida")}},
        {"login sin derecho", "PASO00", [](InicioDiaTienda& t) { t.Escribe_Dia(Datos_Del_Dia(2)); }, sin_derecho},
    };
    // A row hanging from a product that the batch's product file does not have (a code of another
    // company neither), appended to one of day 2's files: the file, its line and the code are named.
    struct SinProducto {
        const char* nombre;
        const char* tabla;
        QList<QVariant> fila;
        const char* lugar;   // the line and the column with the code
    };
    const SinProducto sin_producto[] = {
        {"precio de un producto que no existe", "PV_LISTA_PRECIO", {"01", "GTQ", "NOEXISTE", "UNI", "PUB", 5},
         "línea 3: la fila nombra un producto que no está en el archivo de productos del lote (CODIGO_EMPRESA = \"01\", "
         "CODIGO_PRODUCTO = \"NOEXISTE\")"},
        {"precio de un producto de otra empresa", "PV_LISTA_PRECIO", {"02", "GTQ", "CAM001", "UNI", "PUB", 5},
         "línea 3: la fila nombra un producto que no está en el archivo de productos del lote (CODIGO_EMPRESA = \"02\", "
         "CODIGO_PRODUCTO = \"CAM001\")"},
        {"unidad de un producto que no existe", "PV_PRODUCTO_UM", {"01", "NOEXISTE", "UNI", "Unidad", 1},
         "línea 4: la fila nombra un producto que no está en el archivo de productos del lote (CODIGO_EMPRESA = \"01\", "
         "CODIGO_PRODUCTO = \"NOEXISTE\")"},
        {"producto asociado que no existe", "PV_PRODUCTO_ASOCIADO", {"01", "CIN001", "NOEXISTE", nulo, ""},
         "línea 2: la fila nombra un producto que no está en el archivo de productos del lote (CODIGO_EMPRESA = \"01\", "
         "PRODUCTO_ASOCIADO = \"NOEXISTE\")"},
        {"subcódigo de un producto que no existe", "PV_PRODUCTO_SUBCODIGO", {"01", "NOEXISTE", "ROJO-S", "", "", "", "", "", ""},
         "línea 2: la fila nombra un producto que no está en el archivo de productos del lote (CODIGO_EMPRESA = \"01\", "
         "CODIGO_PRODUCTO = \"NOEXISTE\")"},
        {"existencia de un producto que no existe", "PV_BODEGA_PRODUCTO", {"01", "PRI", "NOEXISTE", 5, 0, 0},
         "línea 2: la fila nombra un producto que no está en el archivo de productos del lote (CODIGO_EMPRESA = \"01\", "
         "CODIGO_PRODUCTO = \"NOEXISTE\")"},
        {"existencia en una ubicación de un producto que no existe", "PV_UBICACION_PRODUCTO", {"01", "PRI", "A-01", "NOEXISTE", 5, 0, 0},
         "línea 2: la fila nombra un producto que no está en el archivo de productos del lote (CODIGO_EMPRESA = \"01\", "
         "CODIGO_PRODUCTO = \"NOEXISTE\")"},
    };
    for (const SinProducto& s : sin_producto) {
        const QString tabla = QLatin1String(s.tabla);
        const QList<QVariant> fila = s.fila;
        casos.append({s.nombre, "PASO27",
                      [tabla, fila](InicioDiaTienda& t) {
                          Dia d = Datos_Del_Dia(2);
                          d[tabla].append(fila);
                          t.Escribe_Dia(d);
                      },
                      login, {QStringLiteral("PASO27: CAJA1_") + tabla + QStringLiteral(".Kvl, ") + QString::fromUtf8(s.lugar)}});
    }
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.prepara(*this);
        r = Carga(Parametros(c.usuario));
        EXPECT_FALSE(r.exito);
        const QString errores = r.errores.join(QLatin1Char('\n'));
        EXPECT_TRUE(errores.contains(QLatin1String(c.paso) + QLatin1String(": "))) << errores.toStdString();
        // The reason first, what its failure undid in one line after it.
        EXPECT_TRUE(r.errores.value(0).startsWith(QLatin1String(c.paso) + QLatin1String(": "))) << errores.toStdString();
        EXPECT_LE(r.errores.size(), 2) << errores.toStdString();
        for (const QString& texto : c.textos) EXPECT_TRUE(errores.contains(texto)) << errores.toStdString();
        EXPECT_FALSE(errores.contains(QStringLiteral("violates")) || errores.contains(QStringLiteral("Failing row")))
            << errores.toStdString();
        EXPECT_EQ(bd->Huella(), ayer);
    }
}

// A batch's id and date go with its load: the store database records the batch it loaded, whichever
// computer loaded it, refuses that batch again and one dated before it, keeping its copies, and
// takes another computer's batch of its moment as loaded; a later batch loads. Only the exchange reads the record.
TEST_F(InicioDiaTienda, ElLoteCargadoQuedaEnLaBaseYUnoIgualOAnteriorNoSeCarga)
{
    const QDateTime hoy(QDate(2026, 3, 2), QTime(6, 0, 15));
    const auto carga = [this](const char* id, const QDateTime& fecha, const QString& equipo = maquina) {
        ParametrosTrabajo p = Parametros();
        p.nombre_maquina = equipo;
        p.id_lote = QLatin1String(id);
        p.fecha_lote = fecha;
        return Carga(p);
    };
    const char* registro = "SELECT concat_ws(' ', ID_LOTE, FECHA_LOTE, MAQUINA, FECHA_CARGA IS NOT NULL) FROM PV_LOTE_CARGADO";
    Escribe_Dia(Datos_Del_Dia(1));
    ResultadoTrabajo r = carga("LOTE-2", hoy);
    ASSERT_TRUE(r.exito) << r.errores.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(V(registro), "LOTE-2 2026-03-02 06:00:15 CAJA1 t");

    // Day 2's files for this computer and for CAJA2, the store's other computer.
    Escribe_Dia(Datos_Del_Dia(2));
    for (const QString& n : QDir(carpeta.path()).entryList({maquina + QStringLiteral("_*")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(carpeta.filePath(n), carpeta.filePath(QStringLiteral("CAJA2") + n.mid(maquina.size()))));
    const QString huella = bd->Huella();
    const struct {
        const char* id;
        QDateTime fecha;
        QString equipo;
        QString error;
    } rechazos[] = {
        {"LOTE-2", hoy, maquina,
         QStringLiteral("PASO27: No llegó un lote nuevo de inicio de día para CAJA1: el que hay (del 2026-03-02 06:00:15) ya se cargó; "
                        "no se cargó de nuevo.")},
        {"LOTE-1", hoy.addDays(-1), QStringLiteral("CAJA2"),
         QStringLiteral("PASO27: El lote de inicio de día del 2026-03-01 06:00:15 es anterior al último cargado en esta tienda "
                        "(2026-03-02 06:00:15, lote LOTE-2); no se cargó.")},
    };
    for (const auto& c : rechazos) {
        SCOPED_TRACE(c.id);
        r = carga(c.id, c.fecha, c.equipo);
        EXPECT_FALSE(r.exito);
        EXPECT_TRUE(r.errores.contains(c.error)) << r.errores.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(bd->Huella(), huella);
    }
    // Another batch of that date is the same run's batch for the store's other computer: its rows
    // are there already, and the load leaves everything as it was.
    r = carga("LOTE-2B", hoy, QStringLiteral("CAJA2"));
    EXPECT_TRUE(r.exito) << r.errores.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(bd->Huella(), huella);
    EXPECT_EQ(V(registro), "LOTE-2 2026-03-02 06:00:15 CAJA1 t");

    r = carga("LOTE-3", hoy.addSecs(1), QStringLiteral("CAJA2"));
    ASSERT_TRUE(r.exito) << r.errores.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(V(registro), "LOTE-3 2026-03-02 06:00:16 CAJA2 t");
    EXPECT_EQ(V("SELECT PRECIO_VENTA FROM PV_LISTA_PRECIO WHERE CODIGO_PRODUCTO = 'CAM001'"), "102.00000");

    // The exchange reads what was loaded; a cashier neither reads it nor the record itself.
    const QString cajero = bd->Crea_Login(QStringLiteral("cajero_lote"), false);
    for (const QString& usuario : {login, cajero}) {
        EnlaceBD e;
        QString error;
        ASSERT_TRUE(e.Conecta(ParametrosBD{Socket_Cluster_Pruebas(), usuario, bd->Clave(), bd->Nombre()}, &error)) << error.toStdString();
        const QVariant v = e.Valor(QStringLiteral("SELECT id_lote || ' ' || fecha_lote FROM pv_lote_cargado()"), {}, &error);
        if (usuario == login) {
            EXPECT_EQ(v.toString(), QStringLiteral("LOTE-3 2026-03-02 06:00:16")) << error.toStdString();
        } else {
            EXPECT_TRUE(error.contains(QStringLiteral("Usted no posee acceso para cargar el inicio de día"))) << error.toStdString();
        }
        error.clear();
        e.Valor(QStringLiteral("SELECT ID_LOTE FROM PV_LOTE_CARGADO"), {}, &error);
        EXPECT_FALSE(error.isEmpty());
    }
}

// Two computers of the store load at once: the later one waits for the earlier one's commit, then
// sees the newer batch it loaded and refuses its own older one.
TEST_F(InicioDiaTienda, DosEquiposQueCarganALaVezTomanTurnos)
{
    Escribe_Dia(Datos_Del_Dia(1));
    EnlaceBD otro;
    QString error;
    ASSERT_TRUE(otro.Conecta(ParametrosBD{Socket_Cluster_Pruebas(), login, bd->Clave(), bd->Nombre()}, &error)) << error.toStdString();
    ASSERT_TRUE(otro.Ejecuta(QStringLiteral("BEGIN"), {}, &error)) << error.toStdString();
    ASSERT_TRUE(otro.Ejecuta(QStringLiteral("SELECT pv_inicio_dia_carga('CAJA2', 'LOTE-NUEVO', '2026-03-02 07:00:00')"), {}, &error))
        << error.toStdString();

    ParametrosTrabajo p = Parametros();
    p.id_lote = QStringLiteral("LOTE-VIEJO");
    p.fecha_lote = QDateTime(QDate(2026, 3, 2), QTime(6, 0));
    std::future<ResultadoTrabajo> carga = std::async(std::launch::async, [p] { return Carga(p); });
    // The load reaches the record and waits on the other computer's lock.
    const QString esperando = QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                                             "AND wait_event_type = 'Lock' AND query LIKE '%pv_inicio_dia_carga%'");
    while (carga.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready && bd->Valor(esperando) == QLatin1String("0")) {
    }
    EXPECT_NE(carga.wait_for(std::chrono::seconds(0)), std::future_status::ready) << "the load did not wait";
    ASSERT_TRUE(otro.Ejecuta(QStringLiteral("COMMIT"), {}, &error)) << error.toStdString();
    const ResultadoTrabajo r = carga.get();
    EXPECT_FALSE(r.exito);
    EXPECT_TRUE(r.errores.contains(QStringLiteral("PASO27: El lote de inicio de día del 2026-03-02 06:00:00 es anterior al último "
                                                  "cargado en esta tienda (2026-03-02 07:00:00, lote LOTE-NUEVO); no se cargó.")))
        << r.errores.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(V("SELECT ID_LOTE || ' ' || MAQUINA FROM PV_LOTE_CARGADO"), "LOTE-NUEVO CAJA2");
}

// The load's short wait for a login's lock is its own: the caller's transaction keeps its setting,
// whether the load takes the batch or finds it loaded by another computer of the store.
TEST_F(InicioDiaTienda, LaCargaDevuelveLaEsperaDeBloqueosDeQuienLaLlama)
{
    EnlaceBD otro;
    QString error;
    ASSERT_TRUE(otro.Conecta(ParametrosBD{Socket_Cluster_Pruebas(), login, bd->Clave(), bd->Nombre()}, &error)) << error.toStdString();
    for (const char* lote : {"LOTE-ESPERA", "LOTE-ESPERA-2"}) {
        ASSERT_TRUE(otro.Ejecuta(QStringLiteral("BEGIN"), {}, &error)) << error.toStdString();
        ASSERT_TRUE(otro.Ejecuta(QStringLiteral("SET LOCAL lock_timeout = '7min'"), {}, &error)) << error.toStdString();
        // The second batch bears the first one's date: another computer's, already loaded.
        ASSERT_TRUE(otro.Ejecuta(QStringLiteral("SELECT pv_inicio_dia_carga('CAJA2', '%1', '2026-03-02 07:00:00')").arg(QLatin1String(lote)), {},
                                 &error))
            << error.toStdString();
        EXPECT_EQ(otro.Valor(QStringLiteral("SELECT current_setting('lock_timeout')"), {}, &error).toString(), QStringLiteral("7min"))
            << lote;
        ASSERT_TRUE(otro.Ejecuta(QStringLiteral("COMMIT"), {}, &error)) << error.toStdString();
    }
}

// A login's open transaction that holds a row the load replaces (a locking read of his own) does not
// hold the load up for longer than its bound: it fails naming him and yesterday's copies stay whole;
// once he lets go, the load goes through.
TEST_F(InicioDiaTienda, LaCargaNoEsperaAQuienBloqueaUnaCopia)
{
    ASSERT_TRUE(Carga_Dia(1).exito);
    const QString quien = bd->Crea_Login(QStringLiteral("bloquea_copia"), true);
    Sesion otro(bd->Nombre(), quien, bd->Clave());
    ASSERT_TRUE(otro.Ejecuta(QStringLiteral("BEGIN")));
    ASSERT_EQ(otro.Valor(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM pv_producto WHERE codigo_producto = 'CAM001' FOR UPDATE) x")),
              QStringLiteral("1"));
    const ResultadoTrabajo r = Carga_Dia(2);
    EXPECT_FALSE(r.exito);
    EXPECT_TRUE(r.errores.join(QLatin1Char('\n'))
                    .contains(QStringLiteral("El inicio de día no se cargó: el usuario %1 tiene bloqueado lo que la carga necesita").arg(quien)))
        << r.errores.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(V("SELECT descripcion_producto FROM PV_PRODUCTO WHERE codigo_producto = 'CAM001'"), "Camisa, día 1");
    ASSERT_TRUE(otro.Ejecuta(QStringLiteral("ROLLBACK")));
    EXPECT_TRUE(Carga_Dia(2).exito);
    EXPECT_EQ(V("SELECT descripcion_producto FROM PV_PRODUCTO WHERE codigo_producto = 'CAM001'"), "Camisa, día 2");
}

TEST_F(InicioDiaTienda, LosClientesDeLaCajaAunNoEnviadosSeQuedanYLasFacturasTomanElCodigoCentral)
{
    ASSERT_TRUE(Carga_Dia(1).exito);
    // Created at the till (code 0), and a central client changed at the till, both still to be sent.
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO PV_CLIENTE VALUES ('01', '1111-1', 0, 'Juan de caja', NULL, NULL, 'N', 'S', 0, 'GTQ', NULL, 'S', 1),"
        "                              ('01', '3333-3', 88, 'Luis cambiado', NULL, NULL, 'N', 'S', 0, 'GTQ', NULL, 'S', 1)"));
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PUNTO_VENTA, CODIGO_SERIE,"
        "                            NUMERO_FACTURA, FECHA_FACTURA, ESTADO_FACTURA, NIT_CLIENTE, CODIGO_CLIENTE,"
        "                            CODIGO_VENDEDOR, CODIGO_MONEDA)"
        " VALUES ('01', '01', 1, 'P1', 'A', 1, DATE '2024-01-03', 'F', '2222-2', 0, 'V1', 'GTQ'),"
        "        ('01', '01', 2, 'P1', 'A', 2, DATE '2024-01-03', 'F', '1111-1', 55, 'V1', 'GTQ'),"
        "        ('01', '01', 3, 'P1', NULL, NULL, DATE '2024-01-03', 'P', '3333-3', 0, 'V1', 'GTQ')"));
    Dia d = Datos_Del_Dia(2);
    d[QStringLiteral("PV_CLIENTE")].append({"01", "3333-3", 88, "Luis central", "", "", "N", "S", 0, "GTQ", "", "S", 0});
    d[QStringLiteral("PV_CLIENTE")].append({"01", "3333-3", 89, "Luis otro", "", "", "N", "S", 0, "GTQ", "", "S", 0});
    Escribe_Dia(d);
    const ResultadoTrabajo r = Carga(Parametros());
    ASSERT_TRUE(r.exito) << r.errores.join(QLatin1Char('\n')).toStdString();

    EXPECT_EQ(V("SELECT string_agg(rtrim(NIT_CLIENTE) || '=' || CODIGO_CLIENTE || ':' || NOMBRE_FACTURA || ':'"
                "                  || ACTUALIZAR_REGISTRO, '|' ORDER BY NIT_CLIENTE) FROM PV_CLIENTE"),
              "1111-1=0:Juan de caja:1|2222-2=77:Ana, día 2:0|3333-3=88:Luis cambiado:1");
    // The invoice of 2222-2 takes its central code; a till client at code 0 rewrites nothing.
    EXPECT_EQ(V("SELECT string_agg(SECUENCIA_INGRESO || '=' || CODIGO_CLIENTE, '|' ORDER BY SECUENCIA_INGRESO) FROM PV_FACTURA_ENC"),
              "1=77|2=55|3=88");
}

TEST_F(InicioDiaTienda, ElNumeroActualDeUnRangoNoRetrocedeSalvoElBajadoEnLaTienda)
{
    ASSERT_TRUE(Carga_Dia(1).exito);
    // The tills went on numbering series A range 1 to 150 and range 2 to 1005.
    bd->Ejecuta(QStringLiteral(
        "UPDATE PV_SERIE_CORRELATIVO SET NUMERO_ACT = CASE SECUENCIA WHEN 1 THEN 150 ELSE 1005 END WHERE CODIGO_SERIE = 'A'"));
    // Series B's range lowered from 100 to 90 on purpose, through the series form's procedure.
    bd->Ejecuta(QStringLiteral(
        "SELECT abc_PV_SERIE_CORRELATIVO(3, '01', '01', 'B', 1, 1, 500, 90, 0, '2024-3 del: 02/01/2024', 'A')"));
    ASSERT_EQ(V("SELECT count(*) FROM PV_SERIE_CORRELATIVO_BAJADO"), "1");

    Dia d = Datos_Del_Dia(2);
    Filas& rangos = d[QStringLiteral("PV_SERIE_CORRELATIVO")];
    rangos[0][5] = 140;    // an older central number: the store's 150 stays
    rangos[1][5] = nulo;   // none at the centre: the store's 1005 stays
    rangos[2][5] = 100;    // the centre has not seen the lowering yet: 90 stays
    Escribe_Dia(d);
    ResultadoTrabajo r = Carga(Parametros());
    ASSERT_TRUE(r.exito) << r.errores.join(QLatin1Char('\n')).toStdString();
    const char* numeros =
        "SELECT string_agg(rtrim(CODIGO_SERIE) || SECUENCIA || '=' || coalesce(NUMERO_ACT::text, '-'), '|' ORDER BY CODIGO_SERIE, SECUENCIA)"
        " FROM PV_SERIE_CORRELATIVO";
    EXPECT_EQ(V(numeros), "A1=150|A2=1005|B1=90");
    EXPECT_EQ(V("SELECT count(*) FROM PV_SERIE_CORRELATIVO_BAJADO"), "1");

    // The centre caught up with the store (and went further on range 1): the mark goes, the greater wins.
    rangos[0][5] = 160;
    rangos[2][5] = 90;
    Escribe_Dia(d);
    r = Carga(Parametros());
    ASSERT_TRUE(r.exito) << r.errores.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(V(numeros), "A1=160|A2=1005|B1=90");
    EXPECT_EQ(V("SELECT count(*) FROM PV_SERIE_CORRELATIVO_BAJADO"), "0");
    rangos[2][5] = 80;
    Escribe_Dia(d);
    ASSERT_TRUE(Carga(Parametros()).exito);
    EXPECT_EQ(V(numeros), "A1=160|A2=1005|B1=90");
}

TEST_F(InicioDiaTienda, LosBlancosQueEstanPorNullQuedanEnNullYLosDemasSeQuedan)
{
    ASSERT_TRUE(Carga_Dia(1).exito);
    EXPECT_EQ(V("SELECT string_agg(CODIGO_PRODUCTO || ':' || coalesce(CODIGO_BARRAS, '-') || ':'"
                " || coalesce(COD_PRODUCTO_PROVEEDOR, '-'), '|' ORDER BY CODIGO_PRODUCTO) FROM PV_PRODUCTO"),
              "CAM001:-:-|CIN001:7501:-");
    EXPECT_EQ(V("SELECT coalesce(CODIGO_UM, '-') || ':' || coalesce(CANTIDAD_ASOCIADA::text, '-') FROM PV_PRODUCTO_ASOCIADO"), "-:-");
    EXPECT_EQ(V("SELECT string_agg(rtrim(NIT_CLIENTE) || ':' || coalesce(CODIGO_NIVEL_PRECIO, '-'), '|' ORDER BY NIT_CLIENTE) FROM PV_CLIENTE"),
              "1111-1:-|2222-2:PUB");
    EXPECT_EQ(V("SELECT coalesce(CODIGO_NIVEL_PRECIO, '-') FROM PV_CLIENTE_OMISION"), "-");
    EXPECT_EQ(V("SELECT string_agg(CODIGO_TIPO_PAGO || ':[' || DESCRIPCION_CORTA_TIPO_PAGO || ']:' || coalesce(TIPO_COL2, '-')"
                " || coalesce(TITULO_COL2, '-') || coalesce(TIPO_COL3, '-') || coalesce(TITULO_COL4, '-')"
                " || coalesce(TIPO_PAGO_ESPECIAL, '-') || coalesce(CODIGO_MONEDA, '-'), '|' ORDER BY CODIGO_TIPO_PAGO) FROM PV_OTRO_TIPO_PAGO"),
              "DOL:[Dólares]:----MUSD|TRF:[Transferencia]:NReferencia----|VAL:[]:------");
    EXPECT_EQ(V("SELECT string_agg(CODIGO_SERIE || ':' || coalesce(FORMATO_FA, '-'), '|' ORDER BY CODIGO_SERIE) FROM PV_SERIE"),
              "A:Factura_Estandar|B:-");
    // Outside those columns an empty text stays what it is.
    EXPECT_EQ(V("SELECT '[' || RESPONSABLE_BODEGA || '][' || CODIGO_BARRAS || '][' || (SELECT USUARIO FROM PV_VENDEDOR)"
                " || '][' || (SELECT CODIGO_BARRAS FROM PV_UBICACION) || ']' FROM PV_BODEGA"),
              "[][][][]");
}

}  // namespace

namespace {

TEST_F(InicioDiaTienda, UnaUbicacionQueNombraUnValeNoDetieneLaCargaYElValeLaEncuentraDespues)
{
    ASSERT_TRUE(Carga_Dia(1).exito);
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO PV_VALE_DEV_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE, FECHA_VALE, CODIGO_CLIENTE)"
        " VALUES ('01', '01', 1, DATE '2024-01-03', 55);"
        "INSERT INTO PV_VALE_DEV_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE, CODIGO_PRODUCTO, CODIGO_UM,"
        "                             CODIGO_BODEGA, CODIGO_UBICA, CANTIDAD_UM, VALOR_MOTIVO, PORC_APLICABLE)"
        " VALUES ('01', '01', 1, 'CAM001', 'UNI', 'PRI', 'A-01', 1, 'BUE', 10)"));
    const ResultadoTrabajo r = Carga_Dia(2);
    ASSERT_TRUE(r.exito) << r.errores.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(V("SELECT count(*) FROM PV_VALE_DEV_DET JOIN PV_UBICACION USING (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA)"), "1");
    // At the till the location is still kept by the voucher.
    bd->Ejecuta(QStringLiteral("DELETE FROM PV_VALE_DEV_ENC"));
}

TEST_F(InicioDiaTienda, ElRegistroDelTrabajoTieneUnaLineaPorPasoYUnNombreDeMaquinaQueSaleDeLaCarpetaSeRechaza)
{
    Escribe_Dia(Datos_Del_Dia(1));
    ParametrosTrabajo p = Parametros();
    p.bitacora_dts = carpeta.filePath(QStringLiteral("KVL_SYNC.Bit_Dts"));
    p.nombre_maquina = QStringLiteral("  CAJA1 ");
    ASSERT_TRUE(Carga(p).exito);
    QFile f(p.bitacora_dts);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    for (int paso = 0; paso <= 27; ++paso)
        EXPECT_TRUE(texto.contains(QStringLiteral("PASO%1").arg(paso, 2, 10, QLatin1Char('0')))) << paso;
    EXPECT_FALSE(texto.contains(bd->Clave()));

    const QString huella = bd->Huella();
    for (const QString& nombre : {QStringLiteral(""), QStringLiteral("../CAJA1"), QStringLiteral("A\\B")}) {
        p.nombre_maquina = nombre;
        const ResultadoTrabajo r = Carga(p);
        EXPECT_FALSE(r.exito);
        EXPECT_TRUE(r.errores.join(QLatin1Char('\n')).contains(QStringLiteral("Nombre de máquina no válido para el inicio de día")));
    }
    EXPECT_EQ(bd->Huella(), huella);
}

}  // namespace

namespace {

// The store's end-of-day batches as the owner's end of day leaves them: L1 and L2 marked sent, L3
// prepared and never carried; none acknowledged.
void Lotes_Enviados(BaseDatosPrueba& bd)
{
    bd.Ejecuta(QStringLiteral(
        "DELETE FROM PV_LOTE_ENVIO;"
        "INSERT INTO PV_LOTE_ENVIO (ID_LOTE, MAQUINA, ESTADO_LOTE, FECHA_MARCA, ENVIOS) VALUES "
        "('L1', 'CAJA1', 'M', LOCALTIMESTAMP(0), 1), ('L2', 'CAJA1', 'M', LOCALTIMESTAMP(0), 1);"
        "INSERT INTO PV_LOTE_ENVIO (ID_LOTE, MAQUINA) VALUES ('L3', 'CAJA1')"));
}

const char* const estado_lotes =
    "SELECT string_agg(concat_ws(' ', ID_LOTE, ESTADO_LOTE, FECHA_ACUSE IS NOT NULL, coalesce(ID_INICIO_ACUSE, '-'), INICIOS_SIN_ACUSE), "
    "' | ' ORDER BY ID_LOTE) FROM PV_LOTE_ENVIO";

}  // namespace

// No function marks a batch acknowledged on a login's word: the store's exchange login calling the
// old entry, or the load's pieces, with any id, and with acknowledgements staged by its own
// statements, marks nothing; nor does the load of a batch already loaded or older. The load of a
// newer batch acknowledges exactly the batches its manifest names and the store marked sent, in its
// own transaction, and reads no staged acknowledgement of another batch.
TEST_F(InicioDiaTienda, SoloLaCargaDeUnInicioDeDiaNuevoAcusaLosLotesQueNombra)
{
    Lotes_Enviados(*bd);
    const QDateTime hoy(QDate(2026, 3, 2), QTime(6, 0, 0));
    Escribe_Dia(Datos_Del_Dia(1));
    ParametrosTrabajo p = Parametros();
    p.id_lote = QStringLiteral("INICIO-1");
    p.fecha_lote = hoy;
    ASSERT_TRUE(Carga(p).exito);
    ASSERT_EQ(V(estado_lotes), "L1 M f - 1 | L2 M f - 1 | L3 P f - 0");

    const QString antes = bd->Valor(QLatin1String(estado_lotes));
    struct Intento {
        const char* nombre;
        const char* sql;
    };
    const Intento intentos[] = {
        {"la entrada de antes", "SELECT * FROM PV_Lote_Acusa('INICIO-FALSO', ARRAY['L1', 'L2'])"},
        {"el acuse de la carga", "SELECT pv_inicio_dia_acusa('INICIO-FALSO')"},
        {"la reposición de la carga", "SELECT pv_inicio_dia_repone('INICIO-FALSO')"},
        {"las devoluciones de la carga", "SELECT pv_inicio_dia_devueltas('INICIO-FALSO')"},
        {"la carga del lote ya cargado", "SELECT pv_inicio_dia_carga('CAJA1', 'INICIO-1', '2026-03-02 06:00:00')"},
        {"la carga de un lote anterior", "SELECT pv_inicio_dia_carga('CAJA1', 'INICIO-FALSO', '2026-03-01 06:00:00')"},
    };
    for (const Intento& i : intentos) {
        SCOPED_TRACE(i.nombre);
        EnlaceBD e;
        QString error;
        ASSERT_TRUE(e.Conecta(p.bd, &error)) << error.toStdString();
        ASSERT_TRUE(e.Inicia(&error));
        ASSERT_TRUE(e.Ejecuta(QStringLiteral("INSERT INTO tm_pv_lote_acuse (ID_LOTE_INICIO, ID_LOTE) VALUES ('INICIO-FALSO', 'L1'), "
                                             "('INICIO-1', 'L1'), ('INICIO-FALSO', 'L2')"),
                              {}, &error))
            << error.toStdString();
        EXPECT_FALSE(e.Ejecuta(QLatin1String(i.sql), {}, &error)) << "refused";
        EXPECT_FALSE(error.isEmpty());
        e.Deshace();
        // Whatever it did, committed on its own, marks nothing either.
        QString fallo;
        e.Ejecuta(QLatin1String(i.sql), {}, &fallo);
        EXPECT_EQ(bd->Valor(QLatin1String(estado_lotes)), antes);
    }

    // The next batch, naming L1 and a batch the store never sent; acknowledgements the login staged
    // for another batch are not read.
    {
        EnlaceBD e;
        QString error;
        ASSERT_TRUE(e.Conecta(p.bd, &error)) << error.toStdString();
        ASSERT_TRUE(e.Ejecuta(QStringLiteral("INSERT INTO tm_pv_lote_acuse (ID_LOTE_INICIO, ID_LOTE) VALUES ('INICIO-FALSO', 'L2')"), {},
                              &error))
            << error.toStdString();
    }
    Escribe_Dia(Datos_Del_Dia(2));
    p.id_lote = QStringLiteral("INICIO-2");
    p.fecha_lote = hoy.addDays(1);
    p.acuses = QStringList{QStringLiteral("L1"), QStringLiteral("DE-OTRA-TIENDA"), QStringLiteral("L3")};
    const ResultadoTrabajo r = Carga(p);
    ASSERT_TRUE(r.exito) << r.errores.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(V(estado_lotes), "L1 M t INICIO-2 1 | L2 M f - 2 | L3 P f - 0");
    EXPECT_EQ(V("SELECT count(*) FROM tm_pv_lote_acuse"), "0");
    // Its lines for the run log, read by the exchange login alone.
    EnlaceBD e;
    QString error;
    ASSERT_TRUE(e.Conecta(p.bd, &error)) << error.toStdString();
    EXPECT_EQ(e.Valor(QStringLiteral("SELECT string_agg(m, ' / ') FROM PV_Inicio_Dia_Avisos('INICIO-2') m"), {}, &error).toString(),
              QStringLiteral("La central consolidó el lote de fin de día L1 / La central aún no ha consolidado el lote de fin de día L2: "
                             "el fin de día lo enviará de nuevo"))
        << error.toStdString();
    bd->Ejecuta(QStringLiteral("DELETE FROM PV_LOTE_ENVIO"));
}
