// The lines of the movement document: a typed line merges into the line of the same product,
// unit and location, a quantity alone (typed or from the keypad) replaces that of the last line,
// a line the database refuses takes the whole save back, and Shift+Del removes a line.
#include "inventory/tests/PruebaMovimiento.h"
#include "products/conIN_MOVIMIENTO.h"
#include "tests/support/VentanasHijas.h"

#include "frame/forms/FormaLista.h"
#include "frame/reports/MotorReporte.h"

#include <QPointer>
#include <QRegularExpression>

namespace {

using LineasMovimiento = PruebaMovimiento;

TEST_F(LineasMovimiento, LineaIgualSumaYOtraUnidadOUbicacionHaceOtra)
{
    Abre();
    Alt('A');
    struct Caso {
        const char *ubicacion, *producto, *unidad, *cantidad, *guardado;
    };
    for (const Caso& c : {Caso{"A", "P1", "UN", "2", "A/P1/UN=2"}, Caso{"A", "P1", "UN", "3", "A/P1/UN=5"},
                          Caso{"A", "P1", "CJ", "1", "A/P1/CJ=1 A/P1/UN=5"}, Caso{"B", "P1", "UN", "1", "A/P1/CJ=1 A/P1/UN=5 B/P1/UN=1"},
                          Caso{"A", "P1", "UN", "1", "A/P1/CJ=1 A/P1/UN=6 B/P1/UN=1"}}) {
        Linea(c.ubicacion, c.producto, c.unidad, c.cantidad);
        Acepta();
        EXPECT_EQ(Lineas(13), QLatin1String(c.guardado)) << c.ubicacion << c.unidad << c.cantidad;
    }
    EXPECT_EQ(Detalle()->MaxRows(), 3);
    EXPECT_EQ(Encabezados(), QStringLiteral("13:P:Null"));
    // The grid is titled by the type's direction; an exit type titles it so.
    EXPECT_EQ(Detalle()->Celda_Texto(4, 0), QStringLiteral("Entrada"));
    Elige("TIPO", "SA");
    EXPECT_EQ(Detalle()->Celda_Texto(4, 0), QStringLiteral("Salida"));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(LineasMovimiento, CantidadSolaCambiaLaUltimaLinea)
{
    Abre();
    Alt('A');
    // Nothing typed since the form opened: no line to change.
    Linea("", "", "", "4");
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("Indique el producto a trabajar")}));
    EXPECT_EQ(Encabezados(), QString());
    Caja("CANTIDAD")->clear();

    Linea("A", "P1", "", "2");
    Acepta();
    Linea("B", "P2", "", "1");
    Acepta();
    Linea("", "", "", "7");
    Acepta();
    EXPECT_EQ(Lineas(13), QStringLiteral("A/P1/UN=2 B/P2/UN=7"));
    // A keypad digit typed anywhere else goes into the quantity, replacing what the last save left.
    Caja("CANTIDAD")->setText(QStringLiteral("55"));
    Control<QPlainTextEdit>("OBSERVACION")->setFocus();
    QTest::keyClick(Control<QPlainTextEdit>("OBSERVACION"), Qt::Key_9, Qt::KeypadModifier);
    QTest::keyClick(Control<QPlainTextEdit>("OBSERVACION"), Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClick(Control<QPlainTextEdit>("OBSERVACION"), Qt::Key_5, Qt::KeypadModifier);
    EXPECT_EQ(Caja("CANTIDAD")->text(), QStringLiteral("9.5"));
    EXPECT_EQ(Control<QPlainTextEdit>("OBSERVACION")->toPlainText(), QString());
    Acepta();
    EXPECT_EQ(Lineas(13), QStringLiteral("A/P1/UN=2 B/P2/UN=9.5"));
}

TEST_F(LineasMovimiento, CantidadConMilesSeGuardaEntera)
{
    Abre();
    Alt('A');
    Linea("A", "P2", "", "");
    Caja("PRODUCTO")->setFocus();
    Caja("CANTIDAD")->setFocus();
    EXPECT_EQ(Caja("CANTIDAD")->text(), QStringLiteral("1"));
    Caja("CANTIDAD")->clear();
    QTest::keyClicks(Caja("CANTIDAD"), QStringLiteral("1234.567"));
    // Two decimals for this product: the third is refused, saying so.
    EXPECT_EQ(Caja("CANTIDAD")->text(), QStringLiteral("1234.56"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Este valor admite como máximo 2 decimales")});
    Caja("PRODUCTO")->setFocus();
    EXPECT_EQ(Caja("CANTIDAD")->text(), QStringLiteral("1,234.56"));
    Acepta();
    EXPECT_EQ(Lineas(13), QStringLiteral("A/P2/UN=1234.56"));
}

// A quantity is taken as typed or refused with a message naming the decimals of the product's
// unit, never turned into another number: 2.5 of a product counted in whole units is not 25.
TEST_F(LineasMovimiento, CantidadConDecimalesDeMasSeRechazaDiciendoCuantosAdmite)
{
    Abre();
    Alt('A');
    struct Caso {
        const char *producto, *tecleado, *queda, *mensaje, *guardado;
    };
    for (const Caso& c : {Caso{"P1", "2.5", "2", "Este valor no admite decimales, ingrese un número entero", nullptr},
                          Caso{"P1", "1234.5", "1234", "Este valor no admite decimales, ingrese un número entero", nullptr},
                          Caso{"P2", "2.5", "2.5", nullptr, "A/P2/UN=2.5"}}) {
        SCOPED_TRACE(c.tecleado);
        Linea("A", c.producto, "UN", "");
        Caja("PRODUCTO")->setFocus();
        Caja("CANTIDAD")->setFocus();
        Caja("CANTIDAD")->selectAll();
        EXPECT_EQ(Teclea_Hasta_Mensaje(Caja("CANTIDAD"), QLatin1String(c.tecleado)),
                  c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList());
        EXPECT_EQ(Caja("CANTIDAD")->text(), QLatin1String(c.queda));
        if (!c.guardado) continue;
        Acepta();
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
        EXPECT_EQ(Lineas(13), QLatin1String(c.guardado));
    }
}

// The lines go to the database together: the one it refuses, wherever it lies, is the one the
// cursor goes to, and nothing is saved.
TEST_F(LineasMovimiento, LaLineaRechazadaEntreVariasRecibeElCursor)
{
    Abre();
    Alt('A');
    Linea("A", "P2", "CJ", "1");
    Acepta();
    dialogos.Toma_Textos();
    Linea("B", "P1", "UN", "2");
    // The first line's unit now exists and the second's no longer does.
    bd->Ejecuta(QStringLiteral("INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION) "
                               "VALUES ('E01', 'P2', 'CJ', 'Caja', 10); DELETE FROM IN_PRODUCTO_UM_FUNCION WHERE CODIGO_PRODUCTO = 'P1'; "
                               "DELETE FROM IN_PRODUCTO_UM WHERE CODIGO_PRODUCTO = 'P1' AND CODIGO_UM = 'UN'"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("El producto P1 no tiene la unidad de medida UN")}));
    EXPECT_EQ(Encabezados(), QString());
    EXPECT_EQ(Textos_Columna(Detalle(), 6), QStringList({QStringLiteral("*"), QStringLiteral("*")}));
    EXPECT_EQ(Detalle()->ActiveRow(), 2);
    bd->Ejecuta(QStringLiteral("DELETE FROM IN_PRODUCTO_UM WHERE CODIGO_PRODUCTO = 'P2' AND CODIGO_UM = 'CJ'; "
                               "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION) "
                               "VALUES ('E01', 'P1', 'UN', 'Unidad', 1); INSERT INTO IN_PRODUCTO_UM_FUNCION (CODIGO_EMPRESA, "
                               "CODIGO_PRODUCTO, CODIGO_UM, USO_UM) VALUES ('E01', 'P1', 'UN', 'INVT')"));
}

TEST_F(LineasMovimiento, LineaRechazadaDeshaceTodoElGuardado)
{
    Abre();
    Alt('A');
    // A unit the product does not have: the database refuses the line, and the header goes too.
    Linea("A", "P2", "CJ", "1");
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("El producto P2 no tiene la unidad de medida CJ")}));
    EXPECT_EQ(Encabezados(), QString());
    EXPECT_EQ(Contador(), QStringLiteral("12"));
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_EQ(Numero(), QStringLiteral("13"));
    EXPECT_EQ(Textos_Columna(Detalle(), 6), QStringList({QStringLiteral("*")}));
    // In add mode Shift+Del simply drops the line, without a question.
    Pulsa_Celda(Detalle(), 1, 1);
    QTest::keyClick(Detalle(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(Detalle()->MaxRows(), 0);
    Linea("", "P2", "UN", "1");
    Acepta();
    EXPECT_EQ(Encabezados(), QStringLiteral("13:P:Null"));
    EXPECT_EQ(Lineas(13), QStringLiteral("A/P2/UN=1"));

    // A product that does not exist, or a location that names no single item, stops before saving.
    const QString huella = bd->Huella();
    Linea("A", "NADA", "", "1");
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    Linea("Z", "P1", "UN", "1");
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    Linea("", "P1", "UN", "1");
    Lista("UBICACION")->setEditText(QString());
    Acepta();
    dialogos.Toma_Textos();
    EXPECT_EQ(bd->Huella(), huella);
}

TEST_F(LineasMovimiento, ShiftDelEnModificarPreguntaYBorraAlInstante)
{
    Documento(5, "P");
    bd->Ejecuta(QStringLiteral("INSERT INTO IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, "
                               "CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, ENTRADA_UM, ENTRADA_ST) VALUES "
                               "('E01', 'B1', 'EN', 5, 'B', 'P2', 'UN', 1.5, 1.5)"));
    Abre();
    Alt('M');
    ASSERT_EQ(Detalle()->MaxRows(), 2);
    const int fila = Detalle()->Celda_Texto(1, 1) == QLatin1String("P2") ? 1 : 2;
    EXPECT_EQ(Detalle()->Celda_Texto(4, fila), QStringLiteral("1.50"));
    Pulsa_Celda(Detalle(), 1, fila);
    dialogos.Responde(Boton_No);
    QTest::keyClick(Detalle(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("Está seguro de eliminar el producto: P2?")}));
    EXPECT_EQ(Detalle()->MaxRows(), 2);
    EXPECT_EQ(Lineas(5), QStringLiteral("A/P1/UN=4 B/P2/UN=1.5"));
    dialogos.Responde(Boton_Si);
    QTest::keyClick(Detalle(), Qt::Key_Delete, Qt::ShiftModifier);
    dialogos.Toma_Textos();
    EXPECT_EQ(Detalle()->MaxRows(), 1);
    EXPECT_EQ(Lineas(5), QStringLiteral("A/P1/UN=4"));
    // Cancelling does not bring it back.
    forma->Botones_ButtonClick(QStringLiteral("Cancelar"));
    EXPECT_EQ(Lineas(5), QStringLiteral("A/P1/UN=4"));
    EXPECT_EQ(Detalle()->MaxRows(), 1);
}

TEST_F(LineasMovimiento, CantidadCambiadaEnElDetalleSeGuarda)
{
    Documento(5, "P");
    Abre();
    Alt('M');
    // Only the quantity can be typed over; moving through cells marks nothing.
    Pulsa_Celda(Detalle(), 1, 1);
    Pulsa_Celda(Detalle(), 4, 1);
    EXPECT_EQ(Detalle()->Celda_Texto(6, 1), QString());
    EXPECT_TRUE(Detalle()->Bloqueada(1, 1));
    EXPECT_FALSE(Detalle()->Bloqueada(4, 1));
    Escribe_Celda(Detalle(), 4, 1, QStringLiteral("9"));
    EXPECT_EQ(Detalle()->Celda_Texto(6, 1), QStringLiteral("*"));
    Acepta();
    EXPECT_EQ(Lineas(5), QStringLiteral("A/P1/UN=9"));
    // In query mode everything is locked.
    Alt('C');
    EXPECT_TRUE(Detalle()->Bloqueada(4, 1));
}

TEST_F(LineasMovimiento, ConsultaDelMovimientoMostrado)
{
    Abre();
    Alt('2');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("No existe documento que consultar, seleccione uno de la lista")}));
    forma->close();
    QApplication::processEvents();
    Documento(5, "P");
    Abre();
    Alt('2');
    const QList<conIN_MOVIMIENTO*> abiertas = ventana.ventana.findChildren<conIN_MOVIMIENTO*>();
    ASSERT_EQ(abiertas.size(), 1);
    EXPECT_EQ(Tope_Pila(), 0);
    EXPECT_TRUE(abiertas.first()->findChild<QLineEdit*>(QStringLiteral("NUMERO_MOVIMIENTO"))->text().contains(QLatin1Char('5')));
    QPointer<conIN_MOVIMIENTO> consulta(abiertas.first());
    consulta->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(consulta.isNull());
}

// "Producto" (Alt+1) opens one more enquiry each time: of the typed product, else of the active
// line's; with neither it tells how to choose one.
TEST_F(LineasMovimiento, ProductoAbreUnaConsultaPorPulsacion)
{
    const QString aviso = QStringLiteral("Ingrese un producto válido ó posicionese en el detalle que desea consultar");
    Abre();
    QAction* producto = Control<QToolBar>("CONPROD")->findChild<QAction*>(QStringLiteral("Producto"));
    ASSERT_NE(producto, nullptr);
    EXPECT_EQ(producto->toolTip(), QStringLiteral("Consulta detallada del producto"));
    EXPECT_EQ(producto->text(), QStringLiteral("&1"));
    Alt('1');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{aviso});
    EXPECT_TRUE(Cierra_Consultas_Producto().isEmpty());
    Alt('A');
    for (const char* p : {"P1", "P2"}) {
        Linea("A", p, "UN", "1");
        Acepta();
    }
    ASSERT_EQ(Detalle()->MaxRows(), 2);
    Control<QLineEdit>("PRODUCTO")->clear();
    Detalle()->setCurrentCell(1, 0);
    const QString linea = Detalle()->Celda_Texto(1, 2);
    ASSERT_FALSE(linea.isEmpty());
    Alt('1');
    Alt('1');
    EXPECT_EQ(Tope_Pila(), 0);
    EXPECT_EQ(Cierra_Consultas_Producto(), QStringList({linea, linea}));
    // A typed product wins over the line; one the company lacks opens nothing.
    Control<QLineEdit>("PRODUCTO")->setText(QStringLiteral("P1"));
    Alt('1');
    EXPECT_EQ(Cierra_Consultas_Producto(), QStringList{QStringLiteral("P1")});
    Control<QLineEdit>("PRODUCTO")->setText(QStringLiteral("NADA"));
    Alt('1');
    EXPECT_TRUE(Cierra_Consultas_Producto().isEmpty());
    const QStringList textos = dialogos.Toma_Textos();
    ASSERT_FALSE(textos.isEmpty());
    EXPECT_EQ(textos.last(), aviso);
    EXPECT_EQ(Tope_Pila(), 0);
    Control<QLineEdit>("PRODUCTO")->clear();
}

TEST_F(LineasMovimiento, ProductoElegidoDeLaListaSeGuardaAlInstante)
{
    Abre();
    QList<QLabel*> listas = Control<QGroupBox>("frmDET")->findChildren<QLabel*>(QStringLiteral("CONLIS"));
    ASSERT_EQ(listas.size(), 2);
    // Only while adding or modifying.
    EXPECT_FALSE(listas[0]->isVisible());
    Alt('A');
    EXPECT_TRUE(listas[0]->isVisible());
    // The unit's list needs a product first.
    QTest::mouseDClick(listas[1], Qt::LeftButton);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("Debe asignar producto a consultar")}));
    Linea("A", "", "", "");
    dialogos.Guion([](QDialog& d) {
        auto& lista = static_cast<FormaLista&>(d);
        Selecciona_Item(lista.Registros, QStringLiteral("P2"), 0, true, QString());
        QTest::keyClick(lista.Registros, Qt::Key_Return);
    });
    QTest::mouseDClick(listas[0], Qt::LeftButton);
    EXPECT_EQ(Lineas(13), QStringLiteral("A/P2/UN=1"));
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
}

TEST_F(LineasMovimiento, ImpDocMuestraElDocumentoYLoCuenta)
{
    Documento(5, "P");
    Abre();
    QStringList lineas;
    dialogos.Guion([&lineas](QDialog& d) {
        lineas = Forma_Principal->CReport()->Texto().split(QLatin1Char('\n'));
        d.reject();
    });
    Alt('D');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    ASSERT_FALSE(lineas.isEmpty());
    EXPECT_EQ(lineas.filter(QRegularExpression(QStringLiteral("^A +P1 +UN "))).size(), 1) << lineas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT CORR_IMPRESION FROM IN_MOVIMIENTO_ENC WHERE NUMERO_MOVIMIENTO = 5")), QStringLiteral("1"));
}

}  // namespace
