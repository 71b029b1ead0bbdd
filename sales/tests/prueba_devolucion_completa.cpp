// Sales returns from beginning to end as a user goes through them in KVL_FA, every control reached
// by its caption: opened from the menu, a return of part of an invoice's line entered, saved,
// authorised (the goods back in stock, the invoice's returned quantity raised) and printed; the
// full return of what the invoice still holds; more than the invoice holds refused; two users
// authorising at once, one of them refused; and a return annulled with a reason, which frees what it
// held for another.
#include "sales/tests/PruebaDevolucion.h"

#include "frame/ui/Grid.h"
#include "tests/support/Sesion.h"

#include <QFile>

#include <thread>

namespace {

class DevolucionCompleta : public PruebaDevolucion {
protected:
    // Trousers P2 besides the shirts; goods back in good state (B), entered by movements of type
    // ED at the current cost; returns annulled for the reason CAN.
    static void SetUpTestSuite()
    {
        PruebaDevolucion::SetUpTestSuite();
        bd->Ejecuta(Alta_Pantalon() + QStringLiteral(
            "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO, "
            "ESTADO_TIPO_MOVIMIENTO) VALUES ('E01', 'ED', 'Entrada por devolución', 'E', 'A');"
            "UPDATE FA_PARAMETRO SET TMOV_ENT_DEVOL = 'ED';"
            "UPDATE IN_PARAMETRO SET UNIDAD_MEDIDA_ST = 'UN';"
            "INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO, ESTADO_MOTIVO) VALUES "
            "('E01', 'ESTME', 'B', 'Buen estado', 'A'), ('E01', 'ANDEV', 'CAN', 'Cliente cancela', 'A');"));
    }
    // Posted invoices of Ana: A-10 sold five shirts and three trousers, A-11 four shirts.
    void SetUp() override
    {
        Prepara_Devoluciones();
        bd->Ejecuta(Alta_Facturas() + QStringLiteral(
            "('E01', 'S1', 'A', 10, DATE '2026-03-02', 'F', 1, 'V1', 'GTQ', 'NP1', 'N', 12, 0, 0, 0, 'S'), "
            "('E01', 'S1', 'A', 11, DATE '2026-03-03', 'F', 1, 'V1', 'GTQ', 'NP1', 'N', 12, 0, 0, 0, 'S');"
            "INSERT INTO FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_PRODUCTO, CODIGO_UM, "
            "CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, DEVUELTO_ST, COSTO_ST, PRECIO_UM, DESCUENTO_PRODUCTO) VALUES "
            "('E01', 'S1', 'A', 10, 'P1', 'UN', 1, 5, 5, 0, 30, 100, 0), ('E01', 'S1', 'A', 10, 'P2', 'UN', 2, 3, 3, 0, 20, 50, 0), "
            "('E01', 'S1', 'A', 11, 'P1', 'UN', 1, 4, 4, 0, 30, 100, 0);"));
    }

    // Agregar, then the invoice of series A and that number typed on the sale's tab and left;
    // then the goods' tab with the state B chosen.
    void Nueva(const char* factura)
    {
        // Back on the main window, as after a dialog the user closed.
        forma->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(forma->window()));
        Alt('A');
        EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
        EXPECT_EQ(Pestanas()->tabText(Pestanas()->currentIndex()), QStringLiteral("(F6) Información de venta"));
        QComboBox* serie = Por_Leyenda<QComboBox>(Pagina(), QStringLiteral("Serie :"));
        ASSERT_NE(serie, nullptr);
        serie->setCurrentIndex(serie->findText(QStringLiteral("A")));
        Q_EMIT serie->activated(serie->currentIndex());
        QComboBox* numero = Por_Leyenda<QComboBox>(Pagina(), QStringLiteral("Número :"));
        ASSERT_NE(numero, nullptr);
        Escribe(numero->lineEdit(), QLatin1String(factura));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(Por_Leyenda(Pagina(), QStringLiteral("Cliente :"))->text(), QStringLiteral("1"));
        EXPECT_EQ(Por_Leyenda(Pagina(), QStringLiteral("Vendedor :"))->text(), QStringLiteral("V1"));
        Pestana("(F5) Mercadería");
        Elige(QStringLiteral("Estado en que devuelven la mercadería :"), QStringLiteral("B"));
    }
    // A product and its quantity typed, and Enter.
    void Entra(const char* producto, const char* cantidad)
    {
        Escribe(Por_Leyenda(Pagina(), QStringLiteral("Producto a incluir en devolución :")), QLatin1String(producto));
        Escribe(Por_Leyenda(Pagina(), QStringLiteral("Cantidad :")), QLatin1String(cantidad));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    int Mostrada() { return Etiqueta("NUMERO_DEVOLUCION")->text().toInt(); }
    // A new return of that many shirts of the invoice, saved; the number shown after, then back
    // to query mode.
    int Devuelve_Camisas(const char* factura, const char* cantidad)
    {
        Nueva(factura);
        Entra("P1", cantidad);
        const int numero = Mostrada();
        Opcion("Consultar");
        return numero;
    }
    QString Devolucion(int numero)
    {
        return bd->Valor(QStringLiteral("SELECT ESTADO_DEVOLUCION || ':' || rtrim(FACTURA_SERIE) || FACTURA_NUMERO || ':' || "
                                        "coalesce((SELECT string_agg(rtrim(CODIGO_PRODUCTO) || '=' || CANTIDAD_UM::float8, ' ' "
                                        "ORDER BY CODIGO_PRODUCTO) FROM FA_DEVOLUCION_DET d WHERE d.NUMERO_DEVOLUCION = e.NUMERO_DEVOLUCION), '') "
                                        "FROM FA_DEVOLUCION_ENC e WHERE NUMERO_DEVOLUCION = %1")
                             .arg(numero));
    }
    QString Existencias() { return bd->Valor(Consulta_Existencia("P1")) + QLatin1Char(' ') + bd->Valor(Consulta_Existencia("P2")); }
    static QString Pregunta(int numero)
    {
        return QStringLiteral("Está seguro de autorizar la devolución: %1?  Esta operación NO TIENE REVERSION.").arg(numero);
    }
};

TEST_F(DevolucionCompleta, DevolucionesDeFacturasSeGrabanAutorizanImprimenYAnulanDesdeElMenu)
{
    auto menu = Abre_Desde_Menu("Devoluciones", "B_DEVOLUCION");
    ASSERT_NE(forma, nullptr);
    // Every field's caption names its field; the goods toolbar's buttons carry their names.
    for (QLabel* l : forma->findChildren<QLabel*>())
        if (l->text().trimmed().endsWith(QLatin1Char(':'))) {
            EXPECT_NE(l->buddy(), nullptr) << l->text().toStdString();
        }
    for (QAction* a : forma->CONPROD->actions()) {
        QWidget* boton = forma->CONPROD->widgetForAction(a);
        EXPECT_TRUE(boton && !boton->accessibleName().isEmpty()) << Clave_Boton(a).toStdString();
    }
    const QString existencia = Existencias();
    ASSERT_EQ(existencia, QStringLiteral("B1/A=50|50 "));

    // The first return: two of A-10's five shirts, entered and saved with Enter.
    Nueva("10");
    Entra("P1", "2");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    const int primera = Mostrada();
    ASSERT_EQ(primera, 1);
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    EXPECT_EQ(Devolucion(primera), QStringLiteral("P:A10:P1=2"));
    EXPECT_EQ(Codigos(), QStringList({QStringLiteral("1")}));

    // Authorised, and printed when asked: the goods are back, the invoice counts them returned.
    Casilla("Autorizada")->setChecked(true);
    Opcion("Consultar");
    dialogos.Responde(Boton_Si);
    dialogos.Responde(Boton_Si);
    dialogos.Responde(Boton_No);
    Alt('I');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({Pregunta(primera), QStringLiteral("Se autorizó correctamente la devolución, desea imprimir el documento autorizado?"),
                           QStringLiteral("Desea imprimir los movimientos de inventario generados por la autorización de la devolución?")}));
    EXPECT_EQ(Devolucion(primera), QStringLiteral("A:A10:P1=2"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT CORR_IMPRESION FROM FA_DEVOLUCION_ENC WHERE NUMERO_DEVOLUCION = %1").arg(primera)),
              QStringLiteral("1"));
    EXPECT_TRUE(QFile::exists(carpeta.filePath(QStringLiteral("impreso.pdf"))));
    EXPECT_EQ(Existencias(), QStringLiteral("B1/A=52|52 "));
    EXPECT_EQ(Devuelto(10), QStringLiteral("P1=2 P2=0"));
    // Shown again as authorised, nothing left to do on it but print.
    EXPECT_EQ(Mostrada(), primera);
    EXPECT_EQ(Lista("ESTADO_DEVOLUCION")->currentText(), QStringLiteral("A: Autorizada"));
    for (const char* clave : {"Autorizar", "Modificar", "Eliminar", "Anular"}) EXPECT_FALSE(Boton(clave)->isEnabled()) << clave;

    // The second return: the full return of what A-10 still holds, by its button.
    Nueva("10");
    QAction* completa = Boton_Barra(forma->CONPROD, QStringLiteral("Devolucion_Completa"));
    ASSERT_TRUE(completa->isVisible());
    dialogos.Responde(Boton_Si);
    QTest::mouseClick(forma->CONPROD->widgetForAction(completa), Qt::LeftButton);
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    const int segunda = Mostrada();
    ASSERT_EQ(segunda, 2);
    EXPECT_EQ(Devolucion(segunda), QStringLiteral("P:A10:P1=3 P2=3"));
    EXPECT_FALSE(completa->isVisible());
    // One more shirt than the invoice still holds: refused by the database, nothing changed.
    const QString huella = bd->Huella();
    Elige(QStringLiteral("Estado en que devuelven la mercadería :"), QStringLiteral("B"));
    Entra("P1", "1");
    const QStringList rechazo = dialogos.Toma_Textos();
    ASSERT_EQ(rechazo.size(), 1);
    EXPECT_TRUE(rechazo.first().startsWith(QStringLiteral("La cantidad a devolver del producto P1"))) << rechazo.first().toStdString();
    EXPECT_EQ(bd->Huella(), huella);
    EXPECT_EQ(Devolucion(segunda), QStringLiteral("P:A10:P1=3 P2=3"));
    Opcion("Consultar");

    // Two users authorise the second return at the same moment: one does, the other is refused.
    {
        Sesion una(bd->Nombre(), bd->Usuario(), bd->Clave()), otra(bd->Nombre(), bd->Usuario(), bd->Clave());
        const QString autoriza = QStringLiteral(
                                     "SELECT FA_Autoriza_Devolucion(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', "
                                     "p_numero_devolucion => %1)")
                                     .arg(segunda);
        bool bien[2] = {false, false};
        QString error[2];
        std::thread h1([&] { bien[0] = una.Ejecuta(autoriza, &error[0]); });
        std::thread h2([&] { bien[1] = otra.Ejecuta(autoriza, &error[1]); });
        h1.join();
        h2.join();
        EXPECT_NE(bien[0], bien[1]);
        EXPECT_TRUE(error[bien[0] ? 1 : 0].contains(QStringLiteral("ya está autorizada"))) << error[bien[0] ? 1 : 0].toStdString();
    }
    EXPECT_EQ(Devolucion(segunda), QStringLiteral("A:A10:P1=3 P2=3"));
    EXPECT_EQ(Existencias(), QStringLiteral("B1/A=55|55 B1/A=3|3"));
    EXPECT_EQ(Devuelto(10), QStringLiteral("P1=5 P2=3"));

    // Three of A-11's four shirts in a third return; a fourth return cannot take three more while
    // the third holds them: refused, nothing stored, and Cancelar goes back to the list.
    const int tercera = Devuelve_Camisas("11", "3");
    ASSERT_EQ(tercera, 3);
    Nueva("11");
    Entra("P1", "3");
    const QStringList excede = dialogos.Toma_Textos();
    ASSERT_EQ(excede.size(), 1);
    EXPECT_TRUE(excede.first().startsWith(QStringLiteral("La cantidad a devolver del producto P1"))) << excede.first().toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM FA_DEVOLUCION_ENC")), QStringLiteral("3"));
    Alt('L');
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));

    // The third is annulled, with a reason; its shirts are free again for a fourth, authorised.
    Casilla("Anulada")->setChecked(true);
    Muestra(tercera);
    dialogos.Responde(Boton_Si);
    Responde_Motivo(QStringLiteral("Se anota en otra"));
    Alt('X');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("Está seguro de anular la devolución número: 3?  Esta operación NO TIENE REVERSION.")}));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT ESTADO_DEVOLUCION || ':' || rtrim(VALOR_MOTIVO) FROM FA_DEVOLUCION_ENC WHERE NUMERO_DEVOLUCION = 3")),
              QStringLiteral("X:CAN"));
    EXPECT_EQ(Mostrada(), tercera);
    EXPECT_EQ(Lista("ESTADO_DEVOLUCION")->currentText(), QStringLiteral("X: Anulada"));
    Pestana("(F7) Auditoría");
    EXPECT_EQ(Etiqueta("VALOR_MOTIVO_ENC")->text(), QStringLiteral("CAN: Cliente cancela"));
    EXPECT_EQ(Devuelto(11), QStringLiteral("P1=0"));
    const int cuarta = Devuelve_Camisas("11", "3");
    ASSERT_EQ(cuarta, 4);
    dialogos.Responde(Boton_Si);
    dialogos.Responde(Boton_No);
    Alt('I');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({Pregunta(cuarta), QStringLiteral("Se autorizó correctamente la devolución, desea imprimir el documento autorizado?")}));
    EXPECT_EQ(Devuelto(11), QStringLiteral("P1=3"));
    // The stock and the invoices keep only what the authorised returns brought back.
    EXPECT_EQ(Existencias(), QStringLiteral("B1/A=58|58 B1/A=3|3"));
    EXPECT_EQ(Devuelto(10), QStringLiteral("P1=5 P2=3"));
    EXPECT_EQ(Lista_Devoluciones(), QStringLiteral("1=A 2=A 3=X 4=A"));

    forma->close();
    QApplication::processEvents();
    Forma_Principal = nullptr;
}

}  // namespace
