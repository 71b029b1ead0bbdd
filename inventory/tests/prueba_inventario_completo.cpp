// Goods moved and counted from beginning to end as a user goes through them in KVL_IN, options,
// controls and buttons reached by their captions: a transfer sent from B1, received at B2 in two
// parts and another cancelled; a count exported to a capture file, its readings written into the
// file as the off-line program writes them, imported back and authorised. After every step the
// stock agrees with itself, with the movements, and with what the transfers still have in transit.
#include "frame/ui/AreaDesplazable.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Login.h"
#include "frame/ui/Sistema.h"
#include "inventory/parMOV_INVE_EI.h"
#include "inventory/tests/ArchivoCapturaPrueba.h"
#include "inventory/tests/MenuPrueba.h"
#include "inventory/tests/MotivoPrueba.h"
#include "tests/support/DatosInventario.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/VentanasHijas.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <array>
#include <memory>
#include <vector>

using KVL_IN::frmMenu_IN;

namespace {

// Reception grid column of the quantity received now.
constexpr int Col_Recepcion = 5;

// Company E01 in branch S1, whose warehouses are B1 (locations A and B) and B2 (location C).
// Transfers leave through ST and arrive through ET; counts adjust through TE and TS, with the
// shelf as it stood at the end of the count's day. Reasons DAN (transfers) and REP (counts).
// Product P1 has units UN and box CJ of 12; P2 unit UN. B1 holds P1 100 at A and P2 50 at B,
// brought by the authorised entry EN 90.
class InventarioCompleto : public PruebaBD {
protected:
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        bd->Ejecuta(QString(QStringLiteral(
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT, PERMITE_IMP, PERMITE_COS) "
            "VALUES ('%1', 'Prueba', 'Inventario', 1, 1, 1, 1);")).arg(bd->Usuario())
            + Datos_Compras_E01() + Datos_Clasificacion_E01() + Datos_Traslados_E01() + QStringLiteral(
            "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO, "
            "ESTADO_TIPO_MOVIMIENTO) VALUES ('E01', 'TE', 'Ajuste entrada', 'E', 'A'), ('E01', 'TS', 'Ajuste salida', 'S', 'A');"
            "UPDATE IN_PARAMETRO SET TMOV_SAL_TOMA_FISICA = 'TS', TMOV_ENT_TOMA_FISICA = 'TE', EXISTENCIA_TF = 'F';"
            "INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO, ESTADO_MOTIVO) VALUES "
            "('E01', 'TRASB', 'DAN', 'Dañada', 'A'), ('E01', 'TOMAF', 'REP', 'Repetida', 'A');"
            "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, DECIMAL_EN_CANTIDAD, TIPO_PRODUCTO) "
            "VALUES ('E01', 'TP', 'Piezas', 0, 'P');"
            "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_BARRAS, CODIGO_TIPO_PROD, "
            "CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA, TIPO_COSTO, COSTO_ACTIVO) VALUES "
            "('E01', 'P1', 'Camisa', '750001', 'TP', 'NO', 'FA', 'SA', 'MA', 'P', 0), "
            "('E01', 'P2', 'Pantalón', '750002', 'TP', 'NO', 'FA', 'SA', 'MA', 'P', 0);"
            "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION) VALUES "
            "('E01', 'P1', 'UN', 'Unidad', 1), ('E01', 'P1', 'CJ', 'Caja', 12), ('E01', 'P2', 'UN', 'Unidad', 1);"
            "INSERT INTO IN_PRODUCTO_UM_FUNCION (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, USO_UM) VALUES ('E01', 'P1', 'UN', 'INVT');"
            "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA, ESTADO_BODEGA) VALUES "
            "('E01', 'B1', 'Principal', 'A'), ('E01', 'B2', 'Almacén', 'A');"
            "INSERT INTO IN_BODEGA_SUCURSAL VALUES ('E01', 'B1', 'S1'), ('E01', 'B2', 'S1');"
            "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA, ESTADO_UBICA) VALUES "
            "('E01', 'B1', 'A', 'Pasillo A', 'A'), ('E01', 'B1', 'B', 'Pasillo B', 'A'), ('E01', 'B2', 'C', 'Rack', 'A');"));
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        ASSERT_TRUE(carpeta.isValid());
        // Every test starts without transfers or counts, with the stock entry EN 90 brought; the
        // suite's own connection clears what only the procedures may write.
        bd->Ejecuta(QStringLiteral(
            "SET session_replication_role = replica;"
            "DELETE FROM IN_MOVIMIENTO_REFERENCIA; DELETE FROM IN_TRASLADO_BODEGA_MOV; DELETE FROM IN_TRASLADO_BODEGA_DET;"
            "DELETE FROM IN_TRASLADO_BODEGA_ENC; DELETE FROM IN_TOMA_FISICA_RESULTADO; DELETE FROM IN_TOMA_FISICA_DET;"
            "DELETE FROM IN_TOMA_FISICA_BODEGA; DELETE FROM IN_TOMA_FISICA_ENC; DELETE FROM IN_MOVIMIENTO_DET;"
            "DELETE FROM IN_MOVIMIENTO_ENC; DELETE FROM IN_CORRELATIVO_MOVIMIENTO; UPDATE IN_BODEGA SET ULTIMO_TRASLADO = 0;"
            "DELETE FROM IN_UBICACION_PRODUCTO; DELETE FROM IN_BODEGA_PRODUCTO; DELETE FROM IN_PRODUCTO_EXISTENCIA;"
            "INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, "
            "FECHA_MOVIMIENTO, ESTADO_MOVIMIENTO) VALUES ('E01', 'B1', 'EN', 90, DATE '2026-01-02', 'A');"
            "INSERT INTO IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, "
            "CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, ENTRADA_UM, ENTRADA_ST) VALUES "
            "('E01', 'B1', 'EN', 90, 'A', 'P1', 'UN', 100, 100), ('E01', 'B1', 'EN', 90, 'B', 'P2', 'UN', 50, 50);"
            "INSERT INTO IN_UBICACION_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP) "
            "VALUES ('E01', 'B1', 'A', 'P1', 100), ('E01', 'B1', 'B', 'P2', 50);"
            "INSERT INTO IN_BODEGA_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP) "
            "VALUES ('E01', 'B1', 'P1', 100), ('E01', 'B1', 'P2', 50);"
            "INSERT INTO IN_PRODUCTO_EXISTENCIA (CODIGO_EMPRESA, CODIGO_PRODUCTO, DISPONIBLE_PRODUCTO) "
            "VALUES ('E01', 'P1', 100), ('E01', 'P2', 50);"
            "SET session_replication_role = origin;"));
        for (const char* seccion : {" Salidas de traslados de mercadería entre bodegas (selTRASLADO_OUT)",
                                    " Recepción de traslados de mercadería entre bodegas (selTRASLADO_IN)", " Toma física (selTOMAFISICA)",
                                    "selTRASLADO_OUT", "selTRASLADO_IN", "selTOMAFISICA"})
            Borra_Configuracion(QString::fromUtf8(seccion));
        qputenv("KVL_IMPRESORA_PDF", carpeta.filePath(QStringLiteral("impreso.pdf")).toUtf8());
        Ruta_Reportes = qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/reports/");
        programa = std::make_unique<MenuPrueba>(*bd);
        menu = programa->menu.get();
        menu->SUCURSAL->setCurrentIndex(menu->SUCURSAL->findText(QStringLiteral("S1"), Qt::MatchStartsWith));
    }
    void TearDown() override
    {
        programa.reset();
        qunsetenv("KVL_IMPRESORA_PDF");
        PruebaBD::TearDown();
    }

    // The stock agrees with itself, with the movements and with what is in transit.
    static void Comprueba_Invariante(const char* paso)
    {
        EXPECT_EQ(bd->Valor(Consulta_Desacuerdos()), QString()) << paso;
        EXPECT_EQ(bd->Valor(Consulta_Desacuerdos_Transito()), QString()) << paso;
    }
    // A product at each location with stock or goods in transit: "B1/A=90+0 B2/C=0+10".
    static QString Existencia(const char* producto)
    {
        return bd->Valor(QStringLiteral("SELECT coalesce(string_agg(rtrim(CODIGO_BODEGA) || '/' || CODIGO_UBICA || '=' || "
                                        "DISPONIBLE_UP::float8 || '+' || TRANSITO_UP::float8, ' ' ORDER BY CODIGO_BODEGA, CODIGO_UBICA), '') "
                                        "FROM IN_UBICACION_PRODUCTO WHERE CODIGO_PRODUCTO = '%1' AND (DISPONIBLE_UP <> 0 OR TRANSITO_UP <> 0)")
                             .arg(QLatin1String(producto)));
    }
    static QString Estado_Traslado(int numero)
    {
        return bd->Valor(QStringLiteral("SELECT ESTADO_TRASLADO FROM IN_TRASLADO_BODEGA_ENC WHERE CODIGO_BODEGA = 'B1' AND "
                                        "NUMERO_TRASLADO = %1")
                             .arg(numero));
    }

    // The form the option of that caption opens in the main window.
    QWidget* Abre_Opcion(const char* titulo, const char* nombre)
    {
        QAction* opcion = Opcion_Por_Titulo(menu, titulo);
        EXPECT_NE(opcion, nullptr) << titulo;
        if (!opcion) return nullptr;
        opcion->trigger();
        QApplication::processEvents();
        for (QMdiSubWindow* sub : menu->Area->subWindowList())
            if (Forma_Hija(sub)->objectName() == QLatin1String(nombre)) return Forma_Hija(sub);
        ADD_FAILURE() << "sin forma " << nombre;
        return nullptr;
    }
    // The control a caption names inside the form.
    template <typename T> static T* Por_Leyenda(QWidget* forma, const char* leyenda)
    {
        for (QLabel* l : forma->findChildren<QLabel*>())
            if (l->text() == QString::fromUtf8(leyenda) && qobject_cast<T*>(l->buddy())) return qobject_cast<T*>(l->buddy());
        ADD_FAILURE() << "sin control para: " << leyenda;
        return nullptr;
    }
    // Clicks the enabled toolbar button of that caption.
    static void Pulsa(QWidget* forma, const char* leyenda)
    {
        for (QToolBar* barra : forma->findChildren<QToolBar*>())
            for (QAction* a : barra->actions())
                if (a->text() == QString::fromUtf8(leyenda) && a->isVisible()) {
                    ASSERT_TRUE(a->isEnabled()) << leyenda;
                    QWidget* boton = barra->widgetForAction(a);
                    ASSERT_NE(boton, nullptr) << leyenda;
                    QTest::mouseClick(boton, Qt::LeftButton);
                    QApplication::processEvents();
                    return;
                }
        ADD_FAILURE() << "sin botón: " << leyenda;
    }
    // Chooses the item of that code in the list a caption names.
    static void Elige(QWidget* forma, const char* leyenda, const char* codigo)
    {
        QComboBox* c = Por_Leyenda<QComboBox>(forma, leyenda);
        ASSERT_NE(c, nullptr);
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).section(QLatin1Char(':'), 0, 0).trimmed() == QLatin1String(codigo)) {
                c->setCurrentIndex(i);
                Q_EMIT c->activated(i);
                return;
            }
        ADD_FAILURE() << leyenda << " sin " << codigo;
    }
    static void Escribe(QWidget* forma, const char* leyenda, const char* texto)
    {
        QLineEdit* caja = Por_Leyenda<QLineEdit>(forma, leyenda);
        ASSERT_NE(caja, nullptr);
        caja->setFocus();
        caja->selectAll();
        QTest::keyClicks(caja, QString::fromUtf8(texto));
    }
    // Clicks the list's row of that number.
    static void Elige_Fila(QWidget* forma, int numero)
    {
        auto* lista = forma->findChild<ListaRegistros*>(QStringLiteral("Registros"));
        ASSERT_NE(lista, nullptr);
        for (int i = 1; i <= lista->Total_Filas(); ++i)
            if (lista->Item(i)->text(0).trimmed() == QString::number(numero)) {
                lista->setCurrentItem(lista->Item(i));
                return;
            }
        ADD_FAILURE() << "sin fila " << numero;
    }
    // A line of a transfer typed into its entry fields and accepted.
    static void Linea_Traslado(QWidget* forma, const char* producto, const char* unidad, const char* cantidad)
    {
        Elige(forma, "Ubicación que ENTREGA:", "A");
        Elige(forma, "Ubicación que RECIBE:", "C");
        Escribe(forma, "Producto a incluir en movimiento :", producto);
        Escribe(forma, "Unidad de medida :", unidad);
        Escribe(forma, "Cantidad :", cantidad);
        Pulsa(forma, "Acepta&r");
    }
    // A new transfer of B1 to B2 with those lines, saved and sent; its number.
    int Envia_Traslado(QWidget* forma, const std::vector<std::array<const char*, 3>>& lineas)
    {
        Pulsa(forma, "&Agregar");
        Elige(forma, "Bodega destino :", "B2");
        for (const auto& [producto, unidad, cantidad] : lineas) Linea_Traslado(forma, producto, unidad, cantidad);
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
        const int numero = forma->findChild<QLabel*>(QStringLiteral("NUMERO_TRASLADO"))->text().toInt();
        EXPECT_EQ(Estado_Traslado(numero), QStringLiteral("P"));
        dialogos.Responde(Boton_Si);
        Pulsa(forma, "Autori&za");
        EXPECT_EQ(dialogos.Toma_Textos(),
                  QStringList({QStringLiteral("Está seguro de autorizar la salida del traslado: %1?").arg(numero)}));
        EXPECT_EQ(Estado_Traslado(numero), QStringLiteral("S"));
        return numero;
    }
    // Receives what the reception grid holds, answering Yes.
    void Recibe(QWidget* forma, int numero)
    {
        Pulsa(forma, "Acepta&r");
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
        dialogos.Responde(Boton_Si);
        Pulsa(forma, "R&ecibir");
        const QDate hoy = QDate::currentDate();
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("Está seguro de generar la entrada por recepción del traslado: %1, "
                                                                      "con fecha: %2/%3/%4?")
                                                           .arg(numero)
                                                           .arg(hoy.day())
                                                           .arg(hoy.month())
                                                           .arg(hoy.year())}));
    }
    void Cierra(const char* nombre)
    {
        Cierra_Ventanas(menu->Area, nombre);
        EXPECT_TRUE(menu->SUCURSAL->isEnabled());
    }

    QTemporaryDir carpeta;
    std::unique_ptr<MenuPrueba> programa;
    frmMenu_IN* menu = nullptr;
};

TEST_F(InventarioCompleto, UnTrasladoSeEnviaYRecibeEnDosPartesYOtroSeAnula)
{
    // Transfers leave from the transfer exit option, warehouse B1.
    QWidget* salida = Abre_Opcion("Salida de traslados", "selTRASLADO_OUT");
    ASSERT_NE(salida, nullptr);
    EXPECT_FALSE(menu->SUCURSAL->isEnabled());
    Elige(salida, "Bodega ", "B1");

    // The first: 10 shirts and a box of 12, sent; all 22 travel.
    const int primero = Envia_Traslado(salida, {{"P1", "UN", "10"}, {"P1", "CJ", "1"}});
    ASSERT_EQ(primero, 1);
    EXPECT_TRUE(QFile::exists(carpeta.filePath(QStringLiteral("impreso.pdf"))));
    EXPECT_EQ(Existencia("P1"), QStringLiteral("B1/A=78+0 B2/C=0+22"));
    Comprueba_Invariante("primera salida");
    // The second: 5 shirts, sent as well.
    const int segundo = Envia_Traslado(salida, {{"P1", "UN", "5"}});
    ASSERT_EQ(segundo, 2);
    EXPECT_EQ(Existencia("P1"), QStringLiteral("B1/A=73+0 B2/C=0+27"));
    Comprueba_Invariante("segunda salida");
    Cierra("selTRASLADO_OUT");

    // They are received at B2, from the reception option.
    QWidget* recepcion = Abre_Opcion("Recepción de traslados", "selTRASLADO_IN");
    ASSERT_NE(recepcion, nullptr);
    Elige(recepcion, "Bodega ", "B2");
    auto* enviados = recepcion->findChild<QCheckBox*>(QStringLiteral("Salida"));
    ASSERT_NE(enviados, nullptr);
    EXPECT_EQ(enviados->text(), QStringLiteral("Salidas"));
    EXPECT_TRUE(enviados->isChecked());

    // The first arrives in two parts: 6 of the 10 units and the box first.
    Elige_Fila(recepcion, primero);
    Pulsa(recepcion, "&Modificar");
    auto* detalle = recepcion->findChild<Grid*>(QStringLiteral("DETALLE"));
    ASSERT_NE(detalle, nullptr);
    ASSERT_EQ(detalle->MaxRows(), 2);
    for (int fila = 1; fila <= 2; ++fila)
        if (detalle->Celda_Texto(4, fila).trimmed() == QLatin1String("UN")) detalle->Asigna_Texto(Col_Recepcion, fila, QStringLiteral("6"));
    Recibe(recepcion, primero);
    EXPECT_EQ(Estado_Traslado(primero), QStringLiteral("S"));
    EXPECT_EQ(Existencia("P1"), QStringLiteral("B1/A=73+0 B2/C=18+9"));
    Comprueba_Invariante("primera parte");
    // Then the other 4: the form proposes what is pending.
    Elige_Fila(recepcion, primero);
    Pulsa(recepcion, "&Modificar");
    Recibe(recepcion, primero);
    EXPECT_EQ(Estado_Traslado(primero), QStringLiteral("C"));
    EXPECT_EQ(Existencia("P1"), QStringLiteral("B1/A=73+0 B2/C=22+5"));
    Comprueba_Invariante("segunda parte");

    // The second is cancelled with its reason: the 5 travelling go back to A.
    Elige_Fila(recepcion, segundo);
    dialogos.Responde(Boton_Si);
    Responde_Motivo(dialogos, QStringLiteral("Caja rota"));
    Pulsa(recepcion, "&Anular");
    const QStringList textos = dialogos.Toma_Textos();
    ASSERT_FALSE(textos.isEmpty());
    EXPECT_TRUE(textos.first().startsWith(QStringLiteral("Está seguro de generar la entrada por anulación del traslado: 2")));
    EXPECT_EQ(Estado_Traslado(segundo), QStringLiteral("X"));
    EXPECT_EQ(Existencia("P1"), QStringLiteral("B1/A=78+0 B2/C=22+0"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT DISPONIBLE_PRODUCTO::float8 || '+' || TRANSITO_PRODUCTO::float8 FROM "
                                       "IN_PRODUCTO_EXISTENCIA WHERE CODIGO_PRODUCTO = 'P1'")),
              QStringLiteral("100+0"));
    Comprueba_Invariante("anulación");
    Cierra("selTRASLADO_IN");
}

TEST_F(InventarioCompleto, UnaTomaSeExportaSeLeeFueraDeLineaSeImportaYSeAutoriza)
{
    // The program's folder holds the capture file's template; files go to the capture folder.
    const QString capturas = carpeta.filePath(QStringLiteral("capturas"));
    QDir().mkpath(capturas);
    Programa_Captura captura(carpeta.path(), carpeta.filePath(QStringLiteral("programa")), QStringLiteral(KVL_PLANTILLA_CAPTURA));
    for (const char* seccion : {" Exportación para movimientos de productos (parMOV_INVE_EI)",
                                " Importación de movimientos de productos (parMOV_INVE_EI)"})
        Guarda_Configuracion(QString::fromUtf8(seccion), QStringLiteral("ARCHIVO"), capturas + QLatin1Char('/'));

    // A new count by Ana of warehouse B1, saved without lines.
    QWidget* toma = Abre_Opcion("Toma física", "selTOMAFISICA");
    ASSERT_NE(toma, nullptr);
    Pulsa(toma, "&Agregar");
    auto* responsable = Por_Leyenda<QPlainTextEdit>(toma, "Responsable :");
    ASSERT_NE(responsable, nullptr);
    responsable->setPlainText(QStringLiteral("Ana"));
    auto* bodegas = toma->findChild<ListaRegistros*>(QStringLiteral("BODEGA"));
    ASSERT_NE(bodegas, nullptr);
    for (int i = 1; i <= bodegas->Total_Filas(); ++i)
        if (bodegas->Item(i)->text(0).trimmed() == QLatin1String("B1")) bodegas->Item(i)->setCheckState(0, Qt::Checked);
    Elige(toma, "Bodega :", "B1");
    Elige(toma, "Ubicación :", "A");
    Pulsa(toma, "Acepta&r");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    const QString numero = toma->findChild<QLabel*>(QStringLiteral("NUMERO_TOMA"))->text().trimmed();
    ASSERT_EQ(numero, QStringLiteral("1"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT ESTADO_TOMA || ':' || RESPONSABLE_TOMA FROM IN_TOMA_FISICA_ENC")), QStringLiteral("P:Ana"));

    // Exported (Alt+3) to its capture file, named by the company and the count's number.
    QString ruta;
    dialogos.Guion([&ruta](QDialog& d) {
        auto& intercambio = static_cast<parMOV_INVE_EI&>(d);
        ruta = intercambio.ARCHIVO->text();
        intercambio.Botones_ButtonClick(QStringLiteral("Aceptar"));
    });
    QTest::keyClick(toma, Qt::Key_3, Qt::AltModifier);
    EXPECT_EQ(ruta, capturas + QStringLiteral("/TM_E010000000001.MDB"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("Se generó correctamente el archivo para toma física.")}));
    ASSERT_TRUE(QFile::exists(ruta));
    EXPECT_EQ(Filas(ruta, QStringLiteral("SELECT rtrim(CODIGO_PRODUCTO) FROM IN_PRODUCTO ORDER BY 1")), QStringLiteral("P1 P2"));

    // The off-line program records what was counted: 90 shirts at A (two readings, one of them of
    // a box of 12) and 47 trousers at B.
    for (const char* lectura : {"'B1', 'A', 'P1', '750001', 'UN', 78", "'B1', 'A', 'P1', '750001', 'CJ', 1",
                                "'B1', 'B', 'P2', '750002', 'UN', 47"})
        Ejecuta_Archivo(ruta, QStringLiteral("INSERT INTO LECTURA_PRODUCTO VALUES (%1)").arg(QLatin1String(lectura)));

    // Imported back (Alt+4): the count's lines are the readings.
    dialogos.Guion([](QDialog& d) { static_cast<parMOV_INVE_EI&>(d).Botones_ButtonClick(QStringLiteral("Aceptar")); });
    QTest::keyClick(toma, Qt::Key_4, Qt::AltModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_BODEGA) || '/' || rtrim(CODIGO_UBICA) || ' ' || CODIGO_PRODUCTO "
                                       "|| ' ' || rtrim(CODIGO_UM) || '=' || CANTIDAD_FISCA_UM::float8, ', ' ORDER BY CODIGO_UBICA, "
                                       "CODIGO_PRODUCTO, CODIGO_UM) FROM IN_TOMA_FISICA_DET")),
              QStringLiteral("B1/A P1 CJ=1, B1/A P1 UN=78, B1/B P2 UN=47"));
    auto* detalle = toma->findChild<Grid*>(QStringLiteral("DETALLE"));
    ASSERT_NE(detalle, nullptr);
    EXPECT_EQ(detalle->MaxRows(), 3);
    Comprueba_Invariante("importación");

    // Authorised: the shelf now holds what was counted, once.
    dialogos.Responde(Boton_Si);
    Pulsa(toma, "Autori&zar");
    const QStringList textos = dialogos.Toma_Textos();
    ASSERT_FALSE(textos.isEmpty());
    EXPECT_EQ(textos.first(), QStringLiteral("Está seguro de autorizar la toma física número: 1?  Esta operación NO TIENE REVERSION."));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT ESTADO_TOMA FROM IN_TOMA_FISICA_ENC")), QStringLiteral("A"));
    EXPECT_EQ(Existencia("P1"), QStringLiteral("B1/A=90+0"));
    EXPECT_EQ(Existencia("P2"), QStringLiteral("B1/B=47+0"));
    Comprueba_Invariante("autorización");
    Cierra("selTOMAFISICA");
}

}  // namespace
