// The split of an authorised receipt into transfers: the receipt's lines of the families chosen,
// a percentage per destination warehouse outside the branch, quantities corrected by hand, one
// pending transfer per destination from the receipt's warehouse written in one transaction; a
// distribution that sends nothing refused; the grid printed; the receipt form's "Distribuir"
// opening it with the company and branch selectors locked while it is open.
#include "frame/db/Conexion.h"
#include "frame/ui/AreaDesplazable.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "inventory/Opciones_IN.h"
#include "inventory/frmMenu.h"
#include "inventory/selINGRESO.h"
#include "inventory/tests/PruebaIngreso.h"
#include "inventory/tmpDIVISION_IC.h"
#include "tests/support/ManosGrid.h"
#include "tests/support/PruebaCatalogo.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>
#include <QTemporaryDir>
#include <QToolBar>

using KVL_IN::frmMenu_IN;

namespace {

const QString Pregunta_Genera = QStringLiteral("Está seguro de genera los traslados entre bodegas utilizando esta distribución???");
const QString Pregunta_Incompleta =
    QStringLiteral("Se detectó que no existe una distribución completa, ESTA SEGURO DE GENERAR TRASLADOS CON ESTA INFORMACION?");

class Division : public PruebaCatalogo<tmpDIVISION_IC> {
protected:
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        Carga_Datos_Ingreso(*bd);
        // Three warehouses outside branch S1 besides BX: BY with a location, BZ with none active;
        // a second family whose product the receipt also brings.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('E01', 'BY', 'Norte'), "
            "('E01', 'BZ', 'Sur');"
            "INSERT INTO IN_BODEGA_SUCURSAL VALUES ('E01', 'BY', 'S2');"
            "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA, ESTADO_UBICA) VALUES "
            "('E01', 'BY', 'E', 'Patio', 'A'), ('E01', 'BZ', 'F', 'Cerrada', 'I');"
            "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('E01', 'FB', 'Telas');"
            "INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA) "
            "VALUES ('E01', 'FB', 'SB', 'Sub');"
            "UPDATE IN_PRODUCTO SET CODIGO_FAMILIA = 'FB', CODIGO_SUBFAMILIA = 'SB' WHERE CODIGO_PRODUCTO = 'P2';"));
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        ventana.empresa = QStringLiteral("E01");
        ventana.sucursal = QStringLiteral("S1");
        Forma_Principal = &ventana;
        ASSERT_TRUE(carpeta.isValid());
        pdf = carpeta.filePath(QStringLiteral("impresion.pdf"));
        qputenv("KVL_IMPRESORA_PDF", pdf.toUtf8());
        Borra_Configuracion(QStringLiteral("tmpDIVISION_IC"));
        bd->Ejecuta(QStringLiteral("DELETE FROM IN_TRASLADO_BODEGA_DET; DELETE FROM IN_TRASLADO_BODEGA_ENC;"));
        Prepara_Ingresos(*bd);
        // A receipt in B1: 10 shirts in A, 7 buttons and 3 more as bonus in B, 4 metres of cloth
        // (another family) in A.
        numero = Graba_Ingreso({QStringLiteral("'B1', 'A', 'P1', 'UN', 10, 0, 5"), QStringLiteral("'B1', 'B', 'P3', 'UN', 7, 3, 2"),
                                QStringLiteral("'B1', 'A', 'P2', 'MT', 4, 0, 1")});
        ASSERT_GT(numero, 0);
        ASSERT_TRUE(Autoriza_Ingreso(numero)) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
        ultimo = bd->Valor(QStringLiteral("SELECT ULTIMO_TRASLADO FROM IN_BODEGA WHERE CODIGO_BODEGA = 'B1'")).toInt();
    }
    void TearDown() override
    {
        qunsetenv("KVL_IMPRESORA_PDF");
        PruebaCatalogo<tmpDIVISION_IC>::TearDown();
    }

    Grid* Detalle() { return forma->DETALLE; }
    QAction* Boton(const char* clave) { return Campo<QToolBar>("Botones")->findChild<QAction*>(QLatin1String(clave)); }
    void Elige(const char* combo, const QString& codigo)
    {
        auto* c = Campo<QComboBox>(combo);
        c->setCurrentIndex(-1);
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).startsWith(codigo + QLatin1Char(':'))) c->setCurrentIndex(i);
    }
    void Marca_Familia(const char* codigo)
    {
        auto* lista = Campo<ListaRegistros>("FAMILIA");
        for (int i = 1; i <= lista->Total_Filas(); ++i)
            if (lista->Item(i)->text(0).trimmed() == QLatin1String(codigo)) lista->Item(i)->setCheckState(0, Qt::Checked);
    }
    // Opens the form and loads the receipt with the family FA.
    void Carga(int cual = 0)
    {
        Abre();
        Marca_Familia("FA");
        Elige("TIPO", QStringLiteral("CO"));
        Campo<QLineEdit>("DOCUMENTO")->setText(QString::number(cual ? cual : numero));
        forma->Procesar_Click();
        ASSERT_EQ(dialogos.Toma_Textos(), QStringList());
        ASSERT_EQ(Detalle()->MaxRows(), 2);
    }
    void Destino(const char* bodega, const char* porcentaje)
    {
        Elige("BODEGA_DESTINO", QLatin1String(bodega));
        Campo<QLineEdit>("PORCENTAJE")->setText(QLatin1String(porcentaje));
        forma->cmdNewCol_Click();
    }
    QStringList Titulos()
    {
        QStringList r;
        for (int c = 1; c <= Detalle()->MaxCols(); ++c)
            if (!Detalle()->Columna_Oculta(c)) r << Detalle()->Celda_Texto(c, 0);
        return r;
    }
    // The new transfers of B1, each "number-from-the-last:destination:state:lines" with its lines
    // "location/product/unit quantity>destination location".
    QString Traslados()
    {
        return bd->Valor(QStringLiteral(
                             "SELECT coalesce(string_agg(concat_ws(':', E.NUMERO_TRASLADO - %1, rtrim(E.BODEGA_DESTINO), E.ESTADO_TRASLADO, "
                             "(SELECT string_agg(rtrim(CODIGO_UBICA) || '/' || rtrim(CODIGO_PRODUCTO) || '/' || rtrim(CODIGO_UM) || ' ' || "
                             "CANTIDAD_TRASLADO_UM::float8 || '>' || coalesce(rtrim(UBICA_DESTINO), '-'), ',' ORDER BY CODIGO_UBICA, "
                             "CODIGO_PRODUCTO) FROM IN_TRASLADO_BODEGA_DET D WHERE D.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND "
                             "D.CODIGO_BODEGA = E.CODIGO_BODEGA AND D.NUMERO_TRASLADO = E.NUMERO_TRASLADO)), ' ' ORDER BY "
                             "E.NUMERO_TRASLADO), '') FROM IN_TRASLADO_BODEGA_ENC E WHERE E.CODIGO_BODEGA = 'B1'")
                             .arg(ultimo));
    }
    QString Cuenta_Traslados() { return bd->Valor(QStringLiteral("SELECT count(*) FROM IN_TRASLADO_BODEGA_ENC")); }

    QTemporaryDir carpeta;
    QString pdf;
    int numero = 0;
    int ultimo = 0;
};

// The receipt's lines of the chosen family, with what there is to distribute (quantity plus
// bonus) and a percentage per destination rounded per line; what is left stays pending and is
// coloured by its sign.
TEST_F(Division, LasLineasDelIngresoSeRepartenPorPorcentaje)
{
    Carga();
    EXPECT_EQ(Titulos(), (QStringList{QStringLiteral("Producto"), QStringLiteral("Descripcion"), QStringLiteral("UM"),
                                      QStringLiteral("Disponible"), QStringLiteral("Pendiente")}));
    EXPECT_EQ(Textos_Columna(Detalle(), 1), (QStringList{QStringLiteral("P1"), QStringLiteral("P3")}));
    EXPECT_EQ(Textos_Columna(Detalle(), 7), (QStringList{QStringLiteral("10"), QStringLiteral("10")}));
    EXPECT_EQ(Textos_Columna(Detalle(), 8), (QStringList{QStringLiteral("10"), QStringLiteral("10")}));
    EXPECT_EQ(Detalle()->Columnas_Congeladas(), 7);
    EXPECT_FALSE(Campo<QGroupBox>("frmINGRESO")->isEnabled());
    EXPECT_TRUE(Campo<QGroupBox>("frmBODEGA")->isEnabled());
    EXPECT_EQ(Campo<ListaRegistros>("FAMILIA")->Total_Filas(), 1);

    Destino("BX", "33");
    Destino("BY", "33");
    EXPECT_EQ(Titulos().mid(4), (QStringList{QStringLiteral("Bod: BX    - 33%"), QStringLiteral("Bod: BY    - 33%"),
                                             QStringLiteral("Pendiente")}));
    EXPECT_EQ(Textos_Columna(Detalle(), 8), (QStringList{QStringLiteral("3"), QStringLiteral("3")}));
    EXPECT_EQ(Textos_Columna(Detalle(), 10), (QStringList{QStringLiteral("4"), QStringLiteral("4")}));
    EXPECT_EQ(Detalle()->Formato(10, 1).color_texto, QColor(Qt::blue));

    // The same warehouse again replaces its column; more than 100 % in all leaves a negative pending.
    dialogos.Responde(Boton_Si);
    Destino("BY", "75");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("La bodega que desea agregar ya existe, desea reemplazar la columna "
                                                                 "actual? (LAS CANTIDADES SERAN CALCULADAS NUEVAMENTE)")});
    EXPECT_EQ(Detalle()->Celda_Texto(9, 0), QStringLiteral("Bod: BY    - 75%"));
    EXPECT_EQ(Textos_Columna(Detalle(), 9), (QStringList{QStringLiteral("8"), QStringLiteral("8")}));
    EXPECT_EQ(Textos_Columna(Detalle(), 10), (QStringList{QStringLiteral("-1"), QStringLiteral("-1")}));
    EXPECT_EQ(Detalle()->Formato(10, 2).color_texto, QColor(Qt::red));

    // A quantity typed by hand replaces the computed one and the pending follows.
    Escribe_Celda(Detalle(), 8, 1, QStringLiteral("2"));
    EXPECT_EQ(Detalle()->Celda_Texto(10, 1), QStringLiteral("0"));
    EXPECT_EQ(Detalle()->Formato(10, 1).color_texto, QApplication::palette().color(QPalette::ButtonText));
}

// One destination and three: one pending transfer per destination from the receipt's warehouse,
// numbered by it in the order of the columns, each line from the receipt line's location, the
// quantities adding up to what the receipt brought; a destination without an active location
// leaves its lines without one.
TEST_F(Division, GeneraUnTrasladoPendientePorBodegaDestino)
{
    struct Caso {
        std::vector<std::pair<const char*, const char*>> destinos;
        const char* traslados;
    } casos[] = {
        {{{"BX", "100"}}, "1:BX:P:A/P1/UN 10>D,B/P3/UN 10>D"},
        {{{"BX", "50"}, {"BY", "30"}, {"BZ", "20"}},
         "1:BX:P:A/P1/UN 5>D,B/P3/UN 5>D 2:BY:P:A/P1/UN 3>E,B/P3/UN 3>E 3:BZ:P:A/P1/UN 2>-,B/P3/UN 2>-"},
    };
    for (const Caso& c : casos) {
        bd->Ejecuta(QStringLiteral("DELETE FROM IN_TRASLADO_BODEGA_DET; DELETE FROM IN_TRASLADO_BODEGA_ENC;"));
        ultimo = bd->Valor(QStringLiteral("SELECT ULTIMO_TRASLADO FROM IN_BODEGA WHERE CODIGO_BODEGA = 'B1'")).toInt();
        Carga();
        for (const auto& [bodega, porcentaje] : c.destinos) Destino(bodega, porcentaje);
        dialogos.Responde(Boton_Si);
        forma->Botones_ButtonClick(QStringLiteral("Aceptar"));
        QStringList numeros;
        for (size_t i = 1; i <= c.destinos.size(); ++i) numeros << QString::number(ultimo + static_cast<int>(i));
        EXPECT_EQ(dialogos.Toma_Textos(),
                  (QStringList{Pregunta_Genera,
                               QStringLiteral("Para la bodega: B1, se generó los siguientes documentos: ") + numeros.join(QStringLiteral(", "))}));
        EXPECT_EQ(Traslados(), QLatin1String(c.traslados));
        EXPECT_EQ(bd->Valor(QStringLiteral("SELECT sum(CANTIDAD_TRASLADO_UM)::float8 FROM IN_TRASLADO_BODEGA_DET")),
                  bd->Valor(QStringLiteral("SELECT sum(CANTIDAD_PRODUCTO_UM + CANTIDAD_BONIFICADA_UM)::float8 FROM IN_INGRESO_DET "
                                           "WHERE CODIGO_PRODUCTO IN ('P1', 'P3') AND NUMERO_INGRESO = %1")
                                .arg(numero)));
        EXPECT_FALSE(Boton("Aceptar")->isEnabled());
        EXPECT_TRUE(Boton("Imprimir")->isEnabled());
        forma->close();
        QApplication::processEvents();
    }
}

// Nothing to send refuses the generation with its message and writes nothing, as does a missing
// destination; an incomplete distribution asks first, and No writes nothing either.
TEST_F(Division, UnaDistribucionSinCantidadesSeRehusa)
{
    Carga();
    // Enter, once the receipt is loaded, generates.
    QTest::keyClick(Detalle(), Qt::Key_Return);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Se detectó que no ha definido las bodegas destino para los traslados")});
    Destino("BX", "0");
    Destino("BY", "0");
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Se detectó que la distribución no tiene cantidades a trasladar, "
                                                                 "NINGUN TRASLADO FUE GENERADO")});
    EXPECT_EQ(Cuenta_Traslados(), QStringLiteral("0"));
    EXPECT_TRUE(Boton("Aceptar")->isEnabled());

    dialogos.Responde(Boton_Si);
    Destino("BY", "40");
    dialogos.Toma_Textos();
    dialogos.Responde(Boton_Si);
    dialogos.Responde(Boton_No);
    forma->Botones_ButtonClick(QStringLiteral("Aceptar"));
    EXPECT_EQ(dialogos.Toma_Textos(), (QStringList{Pregunta_Genera, Pregunta_Incompleta}));
    EXPECT_EQ(Cuenta_Traslados(), QStringLiteral("0"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT ULTIMO_TRASLADO FROM IN_BODEGA WHERE CODIGO_BODEGA = 'B1'")).toInt(), ultimo);

    // Yes sends what the column holds; what is pending stays in the receipt's warehouse.
    dialogos.Responde(Boton_Si);
    dialogos.Responde(Boton_Si);
    forma->Botones_ButtonClick(QStringLiteral("Aceptar"));
    EXPECT_EQ(dialogos.Toma_Textos(), (QStringList{Pregunta_Genera, Pregunta_Incompleta,
                                                   QStringLiteral("Para la bodega: B1, se generó los siguientes documentos: ")
                                                       + QString::number(ultimo + 1)}));
    EXPECT_EQ(Traslados(), QStringLiteral("1:BY:P:A/P1/UN 4>E,B/P3/UN 4>E"));
}

// A generation the database refuses writes nothing, numbers included, and leaves the form loaded
// to try again.
TEST_F(Division, UnaGeneracionRechazadaNoGrabaNada)
{
    Carga();
    Destino("BX", "50");
    Destino("BY", "50");
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_OPE = 0"));
    dialogos.Responde(Boton_Si);
    forma->Botones_ButtonClick(QStringLiteral("Aceptar"));
    const QStringList textos = dialogos.Toma_Textos();
    ASSERT_GE(textos.size(), 2);
    EXPECT_EQ(textos.first(), Pregunta_Genera);
    EXPECT_EQ(textos.last(), QStringLiteral("No se puede determinar el correlativo para la bodega: B1, defina los correlativos e intenten "
                                            "nuevamente (NINGUNA INFORMACION FUE GRABADA)"));
    EXPECT_EQ(Cuenta_Traslados(), QStringLiteral("0"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT ULTIMO_TRASLADO FROM IN_BODEGA WHERE CODIGO_BODEGA = 'B1'")).toInt(), ultimo);
    EXPECT_TRUE(Boton("Aceptar")->isEnabled());
    EXPECT_FALSE(En_Transaccion());

    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_OPE = 1"));
    dialogos.Responde(Boton_Si);
    forma->Botones_ButtonClick(QStringLiteral("Aceptar"));
    EXPECT_EQ(dialogos.Toma_Textos(), (QStringList{Pregunta_Genera, QStringLiteral("Para la bodega: B1, se generó los siguientes documentos: ")
                                                                         + QString::number(ultimo + 1) + QStringLiteral(", ")
                                                                         + QString::number(ultimo + 2)}));
    EXPECT_EQ(Traslados(), QStringLiteral("1:BX:P:A/P1/UN 5>D,B/P3/UN 5>D 2:BY:P:A/P1/UN 5>E,B/P3/UN 5>E"));
}

// What refuses to load a receipt: no authorised receipt in the branch, no family, a receipt not
// authorised or missing, no line of the families chosen; the form stays as it was, still choosing,
// and a product cannot be added before lines are loaded.
TEST_F(Division, SoloSeCargaUnIngresoAutorizadoConLineasDeLasFamilias)
{
    const int pendiente = Graba_Ingreso({QStringLiteral("'B1', 'A', 'P1', 'UN', 2, 0, 5")});
    ASSERT_GT(pendiente, 0);
    const QString no_autorizado = QStringLiteral("El ingreso que ha especificado NO EXISTE o NO ESTA AUTORIZADO, solo puede utilizar "
                                                 "ingresos autorizados.");
    struct Caso {
        const char* familia;
        int documento;
        QString mensaje;
    } casos[] = {
        {nullptr, numero, QStringLiteral("No ha especificado familias a trabajar, NO PODRA DEFINIR DISTRIBUCION HASTA QUE SELECCIONE "
                                         "QUE FAMILIAS UTILIZARA.")},
        {"FA", pendiente, no_autorizado},
        {"FA", 999, no_autorizado},
        {"FB", pendiente, no_autorizado},
    };
    Abre();
    forma->Agrega_Producto();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Seleccione un detalle que tenga información.")});
    ventana.sucursal = QStringLiteral("S2");
    Alt('U');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Para la sucursal de trabajo, no se encontro ningún ingreso autorizado")});
    ventana.sucursal = QStringLiteral("S1");
    for (const Caso& c : casos) {
        if (c.familia) Marca_Familia(c.familia);
        Elige("TIPO", QStringLiteral("CO"));
        Campo<QLineEdit>("DOCUMENTO")->setText(QString::number(c.documento));
        forma->Procesar_Click();
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList{c.mensaje}) << c.documento;
        EXPECT_TRUE(Campo<QGroupBox>("frmINGRESO")->isEnabled());
        EXPECT_EQ(Detalle()->MaxRows(), 0);
    }
    // Only family FB is checked now: the authorised receipt's cloth alone.
    auto* lista = Campo<ListaRegistros>("FAMILIA");
    for (int i = 1; i <= lista->Total_Filas(); ++i)
        if (lista->Item(i)->text(0).trimmed() == QLatin1String("FA")) lista->Item(i)->setCheckState(0, Qt::Unchecked);
    bd->Ejecuta(QStringLiteral("UPDATE IN_PRODUCTO SET CODIGO_FAMILIA = 'FA', CODIGO_SUBFAMILIA = 'SA' WHERE CODIGO_PRODUCTO = 'P2'"));
    Campo<QLineEdit>("DOCUMENTO")->setText(QString::number(numero));
    forma->Procesar_Click();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No se encontró productos relacionados, verifique el documento y las "
                                                                 "familias utilizadas.")});
    bd->Ejecuta(QStringLiteral("UPDATE IN_PRODUCTO SET CODIGO_FAMILIA = 'FB', CODIGO_SUBFAMILIA = 'SB' WHERE CODIGO_PRODUCTO = 'P2'"));
    // The last authorised receipt of the branch is found and loaded (Alt+U).
    Alt('U');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Campo<QLineEdit>("DOCUMENTO")->text(), QString::number(numero));
    EXPECT_EQ(Textos_Columna(Detalle(), 1), QStringList{QStringLiteral("P2")});
}

// Insert adds a product that is not on the receipt, from the first line's warehouse and location,
// asking its quantity again until it is above zero; it is split as every other line.
TEST_F(Division, InsertAgregaUnProductoFueraDelIngreso)
{
    Carga();
    Destino("BX", "50");
    const auto responde = [this](const QString& texto) {
        dialogos.Guion([texto](QDialog& d) {
            auto* caja = qobject_cast<QInputDialog*>(&d);
            ASSERT_NE(caja, nullptr);
            caja->setTextValue(texto);
            caja->accept();
        });
    };
    responde(QStringLiteral("P1"));
    Pulsa_Celda(Detalle(), 1, 1);
    QTest::keyClick(Detalle(), Qt::Key_Insert);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("El producto que desea distribuir, ya existe en los detalles. "
                                                                 "IMPOSIBLE AGREGAR ESTE PRODUCTO")});
    responde(QStringLiteral("NADA"));
    forma->Agrega_Producto();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("El código de producto NO EXISTE.")});
    responde(QStringLiteral("P2"));
    responde(QStringLiteral("0"));
    responde(QStringLiteral("6"));
    forma->Agrega_Producto();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Defina corectamente la cantidad a distribuir")});
    ASSERT_EQ(Detalle()->MaxRows(), 3);
    EXPECT_EQ(Textos_Columna(Detalle(), 1), (QStringList{QStringLiteral("P2"), QStringLiteral("P1"), QStringLiteral("P3")}));
    EXPECT_EQ(Detalle()->Celda_Texto(3, 1), QStringLiteral("B1"));
    EXPECT_EQ(Detalle()->Celda_Texto(4, 1), QStringLiteral("A"));
    EXPECT_EQ(Detalle()->Celda_Texto(6, 1), QStringLiteral("MT"));
    EXPECT_EQ(Detalle()->Celda_Texto(8, 1), QStringLiteral("3"));
    EXPECT_EQ(Detalle()->Celda_Texto(9, 1), QStringLiteral("3"));
}

// The grid prints under its page header to the printer's PDF stand-in.
TEST_F(Division, ImprimeLaDistribucion)
{
    Carga();
    Destino("BX", "50");
    QFile::remove(pdf);
    forma->Botones_ButtonClick(QStringLiteral("Imprimir"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    QFile archivo(pdf);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(archivo.read(4) == "%PDF");
    EXPECT_GT(archivo.size(), 1000);
}

// In KVL_IN: the receipt form's "Distribuir" opens the split once, and the company and branch
// selectors stay locked while it is open, even after the receipt form closes.
TEST_F(Division, DistribuirDelIngresoAbreLaDivisionYBloqueaLosSelectores)
{
    Forma_Principal = nullptr;
    QTemporaryDir programa;
    Asigna_Carpeta_Programa(programa.path());
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', 'E01') ON CONFLICT DO NOTHING").arg(bd->Usuario()));
    Registra_Opciones_IN();
    auto* menu = new frmMenu_IN;
    Forma_Principal = menu;
    menu->show();
    menu->Primera_Activacion();
    dialogos.Toma_Textos();
    ASSERT_EQ(menu->ID_EMPRESA(), QStringLiteral("E01"));
    menu->SUCURSAL->setCurrentIndex(menu->SUCURSAL->findText(QStringLiteral("S1"), Qt::MatchStartsWith));
    ASSERT_EQ(menu->ID_SUCURSAL(), QStringLiteral("S1"));
    menu->Ejecuta_Opcion(QStringLiteral("B_INGRESO"));
    auto* ingresos = qobject_cast<selINGRESO*>(menu->Forma_Abierta(QStringLiteral("B_INGRESO")));
    ASSERT_NE(ingresos, nullptr);
    QApplication::processEvents();
    dialogos.Toma_Textos();
    QAction* distribuir = ingresos->Opciones->findChild<QAction*>(QStringLiteral("Distribuir"));
    ASSERT_NE(distribuir, nullptr);
    EXPECT_EQ(distribuir->text(), QStringLiteral("Distribuir"));
    ingresos->Opciones_ButtonClick(QStringLiteral("Distribuir"));
    QApplication::processEvents();
    auto* division = qobject_cast<tmpDIVISION_IC*>(menu->Forma_Abierta(QStringLiteral("tmpDIVISION_IC")));
    ASSERT_NE(division, nullptr);
    EXPECT_EQ(division->windowTitle(),
              QStringLiteral("Generación de traslados entre bodegas desde ingresos con costo  (tmpDIVISION_IC)"));
    ingresos->Opciones_ButtonClick(QStringLiteral("Distribuir"));
    int abiertas = 0;
    for (QMdiSubWindow* sub : menu->Area->subWindowList()) abiertas += Forma_Hija(sub)->objectName() == QLatin1String("tmpDIVISION_IC");
    EXPECT_EQ(abiertas, 1);
    EXPECT_FALSE(menu->EMPRESA->isEnabled());
    EXPECT_FALSE(menu->SUCURSAL->isEnabled());

    for (QMdiSubWindow* sub : menu->Area->subWindowList())
        if (Forma_Hija(sub) == ingresos) sub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(menu->EMPRESA->isEnabled());
    division->Botones_ButtonClick(QStringLiteral("Cancelar"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(menu->Forma_Abierta(QStringLiteral("tmpDIVISION_IC")), nullptr);
    EXPECT_TRUE(menu->EMPRESA->isEnabled());
    EXPECT_TRUE(menu->SUCURSAL->isEnabled());
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    Forma_Principal = nullptr;
    delete menu;
    Asigna_Carpeta_Programa(QString());
}

// On the demonstration data, in KVL_IN's 1024x768 work area: the demo receipt's clothes split half
// to the distribution centre from "Distribuir"; the transfers wait pending in the warehouses the
// receipt brought them into, and no stock has moved.
TEST_F(Division, SobreLosDatosDeDemostracion)
{
    Forma_Principal = nullptr;
    Desconecta_BD();
    {
        BaseDatosPrueba demo;
        demo.Carga_Demostracion();
        demo.Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT, "
                                    "PERMITE_IMP) VALUES ('%1', 'Prueba', 'Demo', 1, 1, 1);"
                                    "INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', '01')")
                         .arg(demo.Usuario()));
        ASSERT_TRUE(demo.Conecta());
        const QString existencias = demo.Valor(QStringLiteral("SELECT md5(string_agg(t::text, '|' ORDER BY t::text)) FROM IN_BODEGA_PRODUCTO t"));
        QTemporaryDir programa;
        Asigna_Carpeta_Programa(programa.path());
        Registra_Opciones_IN();
        auto* menu = new frmMenu_IN;
        Forma_Principal = menu;
        menu->resize(1024, 768);
        menu->show();
        menu->Primera_Activacion();
        dialogos.Toma_Textos();
        ASSERT_EQ(menu->ID_SUCURSAL(), QStringLiteral("01"));
        menu->Ejecuta_Opcion(QStringLiteral("B_INGRESO"));
        auto* ingresos = qobject_cast<selINGRESO*>(menu->Forma_Abierta(QStringLiteral("B_INGRESO")));
        ASSERT_NE(ingresos, nullptr);
        QApplication::processEvents();
        dialogos.Toma_Textos();
        ingresos->Opciones_ButtonClick(QStringLiteral("Distribuir"));
        QApplication::processEvents();
        auto* division = qobject_cast<tmpDIVISION_IC*>(menu->Forma_Abierta(QStringLiteral("tmpDIVISION_IC")));
        ASSERT_NE(division, nullptr);
        auto* sub = qobject_cast<QMdiSubWindow*>(division->parentWidget());
        ASSERT_NE(sub, nullptr);
        EXPECT_TRUE(menu->Area->viewport()->rect().contains(sub->geometry()));
        auto* familias = division->findChild<ListaRegistros*>(QStringLiteral("FAMILIA"));
        for (int i = 1; i <= familias->Total_Filas(); ++i)
            if (familias->Item(i)->text(0).trimmed() == QLatin1String("ROPA")) familias->Item(i)->setCheckState(0, Qt::Checked);
        division->Ult_Autorizado_Click();
        ASSERT_EQ(dialogos.Toma_Textos(), QStringList());
        ASSERT_GT(division->DETALLE->MaxRows(), 0);
        auto* destino = division->findChild<QComboBox*>(QStringLiteral("BODEGA_DESTINO"));
        ASSERT_EQ(destino->count(), 1);
        destino->setCurrentIndex(0);
        EXPECT_EQ(destino->currentText(), QStringLiteral("CDI: Centro de distribución"));
        division->findChild<QLineEdit*>(QStringLiteral("PORCENTAJE"))->setText(QStringLiteral("50"));
        division->cmdNewCol_Click();
        dialogos.Responde(Boton_Si);
        dialogos.Responde(Boton_Si);
        division->Botones_ButtonClick(QStringLiteral("Aceptar"));
        const QStringList textos = dialogos.Toma_Textos();
        ASSERT_FALSE(textos.isEmpty());
        // The receipt's lines lie in both warehouses of the branch: one transfer from each.
        EXPECT_EQ(textos.last(), QStringLiteral("Para la bodega: ALM, se generó los siguientes documentos: 1\n"
                                                "Para la bodega: PRI, se generó los siguientes documentos: 1"));
        qint64 enviado = 0;
        for (int f = 1; f <= division->DETALLE->MaxRows(); ++f) enviado += division->DETALLE->Celda_Texto(8, f).toLongLong();
        EXPECT_EQ(demo.Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_BODEGA) || '>' || rtrim(BODEGA_DESTINO) || ':' || ESTADO_TRASLADO, ' ' "
                                            "ORDER BY CODIGO_BODEGA) FROM IN_TRASLADO_BODEGA_ENC")),
                  QStringLiteral("ALM>CDI:P PRI>CDI:P"));
        EXPECT_EQ(demo.Valor(QStringLiteral("SELECT sum(CANTIDAD_TRASLADO_UM)::bigint FROM IN_TRASLADO_BODEGA_DET")), QString::number(enviado));
        EXPECT_EQ(demo.Valor(QStringLiteral("SELECT md5(string_agg(t::text, '|' ORDER BY t::text)) FROM IN_BODEGA_PRODUCTO t")), existencias);
        Forma_Principal = nullptr;
        delete menu;
        Asigna_Carpeta_Programa(QString());
        Desconecta_BD();
    }
}

}  // namespace
