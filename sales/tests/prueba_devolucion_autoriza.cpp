// The sales return form beyond the entry: the authorisation by the database (its two questions,
// the goods back in stock, the invoice's returned quantities, the list shown again), what it
// refuses, the printing of the return with its print counter and then of the inventory movements
// the authorisation created (movements or a receipt with cost), and the enquiry of those movements.
#include "frame/reports/MotorReporte.h"
#include "frame/reports/Reportes.h"
#include "products/conIN_MOVIMIENTO.h"
#include "sales/tests/PruebaDevolucion.h"
#include "tests/support/ImpresionPrueba.h"

#include <QFileInfo>
#include <QPrintPreviewDialog>

#include <utility>
#include <vector>

namespace {

class AutorizacionDevolucion : public PruebaDevolucion {
protected:
    static void SetUpTestSuite()
    {
        PruebaDevolucion::SetUpTestSuite();
        // Trousers P2 besides the shirts, warehouse B2 of branch S1 with location C, goods back
        // in good state, at the current cost by an entry movement ED or at the original cost by a
        // receipt DV from supplier 7 whose movements are IC.
        bd->Ejecuta(Alta_Pantalon() + QStringLiteral(
            "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA, BODEGA_PARA_FACTURAR) VALUES "
            "('E01', 'B2', 'Bodega de devoluciones', 'N');"
            "INSERT INTO IN_BODEGA_SUCURSAL VALUES ('E01', 'B2', 'S1');"
            "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA) VALUES ('E01', 'B2', 'C', 'Rampa');"
            "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO, "
            "ESTADO_TIPO_MOVIMIENTO) VALUES ('E01', 'ED', 'Entrada por devolución', 'E', 'A'), ('E01', 'IC', 'Ingreso', 'E', 'A');"
            "UPDATE IN_PARAMETRO SET TMOV_INGRESO = 'IC';"
            "INSERT INTO IN_TIPO_INGRESO (CODIGO_EMPRESA, CODIGO_TIPO_INGRESO, DESCRIPCION_TIPO_INGRESO) VALUES ('E01', 'DV', 'Devolución');"
            "INSERT INTO GN_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PROVEEDOR, DESCRIPCION_PROVEEDOR, CODIGO_CONDICION, CODIGO_MONEDA) "
            "VALUES ('E01', 7, 'Distribuidora', 'CON', 'GTQ');"
            "INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO) VALUES "
            "('E01', 'ESTME', 'BUE', 'Buen estado');"));
    }
    void SetUp() override
    {
        Prepara(QStringLiteral(" Devoluciones (selFAC_DEVOLUCION)"));
        // Invoice A-10 of branch S1 sold Ana five shirts at 100 and three trousers at 50; the user
        // sees costs. The returns' numbers go on from test to test, as do the movements their
        // authorisations refer to.
        bd->Ejecuta(QStringLiteral(
            "DELETE FROM FA_DEVOLUCION_INV_REF; DELETE FROM FA_DEVOLUCION_DET; DELETE FROM FA_DEVOLUCION_OBS; "
            "DELETE FROM FA_DEVOLUCION_ENC;"
            "DELETE FROM FA_FACTURA_DET; DELETE FROM FA_FACTURA_ENC;"
            "UPDATE GN_USUARIO SET PERMITE_COS = 1;"
            "UPDATE FA_PARAMETRO SET TMOV_ENT_DEVOL = 'ED', TIPO_INGRESO_DEVOL = 'DV', PROV_INGRESO_DEVOL = 7, COSTO_A_DEVOLVER = 'S', "
            "FACTURA_EN_DEVOLUCION = 'O', PORCENTAJE_DEVOLUCION = 80, PORCENTAJE_OPCIONAL = 'N';"
            "INSERT INTO FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, FECHA_FACTURA, ESTADO_FACTURA, "
            "CODIGO_CLIENTE, CODIGO_VENDEDOR, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, EXPORTACION, PORCENTAJE_IVA, DESCUENTO_CLIENTE, "
            "DESCUENTO_DISPOSITIVO, DESCUENTO_TRANSACCION, EXISTENCIA_AFECTADA) VALUES "
            "('E01', 'S1', 'A', 10, DATE '2026-03-02', 'F', 1, 'V1', 'GTQ', 'NP1', 'N', 12, 0, 0, 0, 'S');"
            "INSERT INTO FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_PRODUCTO, CODIGO_UM, "
            "CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, COSTO_ST, PRECIO_UM, DESCUENTO_PRODUCTO) VALUES "
            "('E01', 'S1', 'A', 10, 'P1', 'UN', 1, 5, 5, 30, 100, 0), ('E01', 'S1', 'A', 10, 'P2', 'UN', 2, 3, 3, 20, 50, 0);"));
    }

    // A pending return of invoice A-10 saved through the procedures as the form saves it, at the
    // cost given ('A' or 'O'), with lines "product quantity warehouse location"; its number.
    int Pendiente(const QStringList& lineas, const char* costo = "A")
    {
        Agrega_SQL(QStringLiteral(
                       "Select abc_FA_DEVOLUCION_ENC(p_modo_abc => 1, p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', "
                       "p_numero_devolucion => Null, p_fecha_devolucion => DATE '2026-03-05', p_fecha_contabilidad => Null, "
                       "p_costo_a_devolver => '%1', p_factura_sucursal => 'S1', p_factura_numero => 10, p_factura_serie => 'A', "
                       "p_exportacion => 'N', p_porcentaje_iva => 12, p_descuento_cliente => 0, p_descuento_dispositivo => 0, "
                       "p_descuento_transaccion => 0, p_codigo_cliente => 1, p_codigo_nivel_precio => 'NP1', p_codigo_vendedor => 'V1', "
                       "p_codigo_moneda => 'GTQ', p_tasa_cliente => 1, p_tasa_moneda_base => 1, p_tasa_dolar => 0.125)")
                       .arg(QLatin1String(costo)));
        if (!Abre_Consulta(QString())) return 0;
        const int numero = Resultado_BD().Texto(1).toInt();
        for (const QString& linea : lineas) {
            const QStringList p = linea.split(QLatin1Char(' '));
            if (!Ejecuta_SQL(QStringLiteral(
                                 "Select abc_FA_DEVOLUCION_DET(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', "
                                 "p_numero_devolucion => %1, p_codigo_cliente => 1, p_codigo_moneda => 'GTQ', "
                                 "p_fecha_devolucion => DATE '2026-03-05', p_exportacion => 'N', p_codigo_nivel => 'NP1', "
                                 "p_descuento_tran => 0, p_porc_iva => 12, p_costo_a_devolver => '%2', p_factura_sucursal => 'S1', "
                                 "p_factura_serie => 'A', p_factura_numero => 10, p_codigo_producto => '%3', p_codigo_um => 'UN', "
                                 "p_codigo_bodega => '%5', p_codigo_ubica => '%6', p_cantidad_um => %4, p_porcentaje_aplicado => 80, "
                                 "p_valor_motivo => 'BUE')")
                                 .arg(numero)
                                 .arg(QLatin1String(costo), p.value(0), p.value(1), p.value(2), p.value(3))))
                return 0;
        }
        return numero;
    }
    QString Devolucion(int numero, const QString& columnas)
    {
        return bd->Valor(QStringLiteral("SELECT concat_ws(':', %1) FROM FA_DEVOLUCION_ENC WHERE NUMERO_DEVOLUCION = %2").arg(columnas).arg(numero));
    }
    QString Devolucion(int numero, const char* columnas) { return Devolucion(numero, QLatin1String(columnas)); }
    // The movements a return's authorisation created ("B1/ED B2/ED"), and their print counters.
    QString Movimientos(int numero, const char* que = "rtrim(M.CODIGO_BODEGA) || '/' || rtrim(M.CODIGO_TIPO_MOVIMIENTO)")
    {
        return bd->Valor(QStringLiteral("SELECT string_agg(%1, ' ' ORDER BY M.CODIGO_BODEGA, M.NUMERO_MOVIMIENTO) "
                                        "FROM IN_MOVIMIENTO_ENC M WHERE (M.CODIGO_BODEGA, M.CODIGO_TIPO_MOVIMIENTO, M.NUMERO_MOVIMIENTO) IN "
                                        "(SELECT MOVIMIENTO_BODEGA, MOVIMIENTO_TIPO, MOVIMIENTO_NUMERO FROM FA_DEVOLUCION_INV_REF "
                                        "WHERE NUMERO_DEVOLUCION = %2 UNION SELECT X.CODIGO_BODEGA, X.CODIGO_TIPO_MOVIMIENTO, "
                                        "X.NUMERO_MOVIMIENTO FROM IN_INGRESO_REFERENCIA X JOIN FA_DEVOLUCION_INV_REF R "
                                        "ON R.CODIGO_SUCURSAL = X.CODIGO_SUCURSAL AND R.INGRESO_TIPO = X.CODIGO_TIPO_INGRESO "
                                        "AND R.INGRESO_NUMERO = X.NUMERO_INGRESO WHERE R.NUMERO_DEVOLUCION = %2)")
                             .arg(QLatin1String(que))
                             .arg(numero));
    }
    // The next report previews: each written to its own PDF file, their titles and texts kept.
    struct Vista {
        QString titulo, texto, pdf;
    };
    void Vistas(int cuantas, std::vector<Vista>& vistas)
    {
        for (int i = 0; i < cuantas; ++i) {
            const QString pdf = carpeta.filePath(QStringLiteral("vista%1.pdf").arg(vistas.size() + i));
            Vista_Previa_PDF(dialogos, pdf, [&vistas, pdf](QDialog& dialogo) {
                vistas.push_back({dialogo.windowTitle(), Control_Reporte_Programa().Texto(), pdf});
            });
        }
    }
    // Prints the shown return from the toolbar with its movements: the return's preview, then one
    // per movement ("warehouse type") in turn, each written to its PDF file; the previews.
    std::vector<Vista> Imprime_Con_Movimientos(const QStringList& movimientos)
    {
        std::vector<Vista> vistas;
        Vistas(1 + movimientos.size(), vistas);
        dialogos.Responde(Boton_Si);
        Alt('D');
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList({pregunta_movimientos}));
        EXPECT_EQ(vistas.size(), static_cast<size_t>(1 + movimientos.size()));
        for (size_t i = 0; i < vistas.size(); ++i) {
            EXPECT_GT(QFileInfo(vistas[i].pdf).size(), 0) << i;
            if (i == 0) {
                EXPECT_EQ(vistas[i].titulo, QStringLiteral("Impresión de devoluciones"));
                continue;
            }
            EXPECT_EQ(vistas[i].titulo, QStringLiteral("Impresión de movimientos de mercadería")) << i;
            const QStringList m = movimientos.value(static_cast<qsizetype>(i) - 1).split(QLatin1Char(' '));
            EXPECT_TRUE(Linea_Texto(vistas[i].texto, QStringLiteral("Bodega:"))
                            .startsWith(QStringLiteral("Bodega: %1 Tipo movimiento: %2").arg(m.value(0), m.value(1))))
                << vistas[i].texto.toStdString();
        }
        return vistas;
    }
    // The enquiry of a movement opened by the form, closed after reading its number ("" with none).
    QString Consulta_Abierta()
    {
        QString numero;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<conIN_MOVIMIENTO*>(w) && w->isVisible()) {
                numero = w->findChild<QLineEdit*>(QStringLiteral("CODIGO_BODEGA"))->text().section(QLatin1Char(':'), 0, 0) + QLatin1Char('/')
                         + w->findChild<QLineEdit*>(QStringLiteral("NUMERO_MOVIMIENTO"))->text().trimmed();
                w->close();
            }
        QApplication::processEvents();
        // Back on the form, which takes its mode again as on every activation.
        forma->Form_Activate();
        return numero;
    }
    const QString pregunta_movimientos =
        QStringLiteral("Desea imprimir los movimientos de inventario generados por la autorización de la devolución?");
    const QString autorizada = QStringLiteral("Se autorizó correctamente la devolución, desea imprimir el documento autorizado?");
    static QString Pregunta(int numero)
    {
        return QStringLiteral("Está seguro de autorizar la devolución: %1?  Esta operación NO TIENE REVERSION.").arg(numero);
    }
};

TEST_F(AutorizacionDevolucion, AutorizarPreguntaDevuelveLaMercaderiaYMuestraLaDevolucionAutorizada)
{
    const int n = Pendiente({QStringLiteral("P1 2 B1 A"), QStringLiteral("P2 1 B2 C")});
    ASSERT_GT(n, 0) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    const QString existencia_p1 = bd->Valor(Consulta_Existencia("P1"));
    ASSERT_EQ(existencia_p1, QStringLiteral("B1/A=50|50"));
    Abre();
    Casilla("Autorizada")->setChecked(true);
    Muestra(n);
    EXPECT_TRUE(Boton("Autorizar")->isEnabled());
    ASSERT_FALSE(Imagen_Catalogo(QStringLiteral("CUSTOM11")).isNull());
    EXPECT_EQ(Boton("Autorizar")->icon().cacheKey(), Imagen_Catalogo(QStringLiteral("CUSTOM11")).cacheKey());
    // No to the question sends nothing.
    const QString huella = bd->Huella();
    dialogos.Responde(Boton_No);
    Alt('I');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({Pregunta(n)}));
    EXPECT_EQ(bd->Huella(), huella);
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));

    // Yes: authorised by the database; no printing asked for.
    dialogos.Responde(Boton_Si);
    dialogos.Responde(Boton_No);
    Alt('I');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({Pregunta(n), autorizada}));
    EXPECT_EQ(Devolucion(n, QStringLiteral("ESTADO_DEVOLUCION, upper(USUARIO_AUTORIZACION) = upper('%1'), FECHA_AUTORIZACION IS NOT NULL, "
                                           "coalesce(CORR_IMPRESION::text, 'Null')")
                                .arg(bd->Usuario())),
              QStringLiteral("A:t:t:Null"));
    // The goods are back where the lines received them, the invoice counts them as returned.
    EXPECT_EQ(bd->Valor(Consulta_Existencia("P1")), QStringLiteral("B1/A=52|52"));
    EXPECT_EQ(bd->Valor(Consulta_Existencia("P2")), QStringLiteral("B2/C=1|1"));
    EXPECT_EQ(Devuelto(10), QStringLiteral("P1=2 P2=1"));
    EXPECT_EQ(Movimientos(n), QStringLiteral("B1/ED B2/ED"));
    // The list shows authorised returns: the return is chosen again and read as authorised.
    EXPECT_EQ(Lista_Devoluciones(), QStringLiteral("%1=A").arg(n));
    EXPECT_EQ(ListaRegistros::Celda(forma->Registros->Seleccionado(), 1).trimmed(), QString::number(n));
    EXPECT_EQ(Etiqueta("NUMERO_DEVOLUCION")->text(), QString::number(n));
    EXPECT_EQ(Lista("ESTADO_DEVOLUCION")->currentText(), QStringLiteral("A: Autorizada"));
    EXPECT_EQ(Etiqueta("USUARIO_AUTORIZACION")->text().toUpper(), bd->Usuario().toUpper());
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    for (const char* clave : {"Autorizar", "Modificar", "Eliminar", "Anular"}) EXPECT_FALSE(Boton(clave)->isEnabled()) << clave;
    EXPECT_TRUE(Boton("Listado")->isEnabled());
    // Not twice: the button is closed and its Alt letter does nothing.
    Alt('I');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(bd->Valor(Consulta_Existencia("P1")), QStringLiteral("B1/A=52|52"));
}

TEST_F(AutorizacionDevolucion, SinAutorizadasEnLaListaLaDevolucionSaleDeEllaYElFormularioLaSigueMostrando)
{
    const int primera = Pendiente({QStringLiteral("P1 1 B1 A")});
    const int segunda = Pendiente({QStringLiteral("P2 1 B1 A")});
    ASSERT_GT(segunda, primera);
    Abre();
    Muestra(primera);
    dialogos.Responde(Boton_Si);
    dialogos.Responde(Boton_No);
    Alt('I');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({Pregunta(primera), autorizada}));
    EXPECT_EQ(Devolucion(primera, "ESTADO_DEVOLUCION"), QStringLiteral("A"));
    EXPECT_EQ(Lista_Devoluciones(), QStringLiteral("%1=P").arg(segunda));
    // What the form showed stays on it.
    EXPECT_EQ(Etiqueta("NUMERO_DEVOLUCION")->text(), QString::number(primera));
    EXPECT_EQ(Lista("ESTADO_DEVOLUCION")->currentText(), QStringLiteral("P: Pendiente"));
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
}

TEST_F(AutorizacionDevolucion, UnaAutorizacionRechazadaMuestraLosMensajesYNoCambiaNada)
{
    struct Caso {
        const char* que;
        // What happens between showing the return and authorising it.
        QString antes;
        QString mensaje;
    };
    const int n = Pendiente({QStringLiteral("P1 2 B1 A")});
    ASSERT_GT(n, 0);
    const Caso casos[] = {
        // Something else took back four of the five shirts meanwhile: less than the return holds.
        {"excede", QStringLiteral("UPDATE FA_FACTURA_DET SET DEVUELTO_ST = 4 WHERE CODIGO_PRODUCTO = 'P1'"),
         QStringLiteral("La cantidad a devolver del producto P1 (2.00000 en unidades de existencia) es mayor a la pendiente de devolver "
                        "de la factura 10 de la serie A (1.00000)")},
        // The right was taken away after the return was shown: the database checks it.
        {"derecho", QStringLiteral("UPDATE GN_USUARIO SET PERMITE_AUT = 0"),
         QStringLiteral("Usted no posee acceso para autorizar devoluciones")},
        // Another user annulled it meanwhile.
        {"anulada", QStringLiteral("UPDATE FA_DEVOLUCION_ENC SET ESTADO_DEVOLUCION = 'X', VALOR_MOTIVO = 'BUE' WHERE NUMERO_DEVOLUCION = %1")
                        .arg(n),
         QStringLiteral("La devolución %1 está anulada, IMPOSIBLE EFECTUAR LA OPERACION").arg(n)},
    };
    for (const Caso& c : casos) {
        Abre();
        Muestra(n);
        ASSERT_TRUE(Boton("Autorizar")->isEnabled()) << c.que;
        bd->Ejecuta(c.antes);
        const QString huella = bd->Huella();
        dialogos.Responde(Boton_Si);
        Opcion("Autorizar");
        EXPECT_EQ(dialogos.Toma_Textos(),
                  QStringList({Pregunta(n), c.mensaje, QStringLiteral("No se pudo autorizar la devolución: %1").arg(n)}))
            << c.que;
        EXPECT_EQ(bd->Huella(), huella) << c.que;
        // The list is not refreshed: the return is still listed as it was.
        EXPECT_EQ(Lista_Devoluciones(), QStringLiteral("%1=P").arg(n)) << c.que;
        forma->close();
        QApplication::processEvents();
        bd->Ejecuta(QStringLiteral("UPDATE FA_FACTURA_DET SET DEVUELTO_ST = 0; UPDATE GN_USUARIO SET PERMITE_AUT = 1"));
    }
    EXPECT_EQ(Devuelto(10), QStringLiteral("P1=0 P2=0"));
    EXPECT_EQ(Movimientos(n), QString());
}

TEST_F(AutorizacionDevolucion, SinDerechosNoSeAutorizaPeroSeImprimeYSeConsultanSusMovimientos)
{
    const int n = Pendiente({QStringLiteral("P1 1 B1 A")});
    ASSERT_GT(n, 0);
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_AUT = 0, PERMITE_OPE = 0, PERMITE_IMP = 0"));
    Abre();
    Muestra(n);
    EXPECT_FALSE(Boton("Autorizar")->isEnabled());
    Alt('I');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Devolucion(n, "ESTADO_DEVOLUCION"), QStringLiteral("P"));
    // Printing and the enquiry of the movements are open to every user.
    EXPECT_TRUE(Boton("Listado")->isEnabled());
    std::vector<Vista> vistas;
    Vistas(1, vistas);
    Alt('D');
    EXPECT_EQ(vistas.size(), 1u);
    EXPECT_EQ(Devolucion(n, "CORR_IMPRESION"), QStringLiteral("1"));
    Pestanas()->setCurrentIndex(0);
    EXPECT_TRUE(Boton_Barra(Campo<QToolBar>("CONPROD"), QStringLiteral("Movimiento"))->isEnabled());
    Alt('2');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("El documento origen que ha indicado no posee ningún movimiento relacionado")}));
}

TEST_F(AutorizacionDevolucion, ImprimirMuestraLaDevolucionYCuentaCadaImpresion)
{
    const int n = Pendiente({QStringLiteral("P1 2 B1 A"), QStringLiteral("P2 1 B2 C")});
    ASSERT_GT(n, 0);
    Abre();
    Muestra(n);
    // A pending return: the return alone, no question about movements.
    std::vector<Vista> vistas;
    Vistas(1, vistas);
    Alt('D');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_EQ(vistas[0].titulo, QStringLiteral("Impresión de devoluciones"));
    EXPECT_GT(QFileInfo(vistas[0].pdf).size(), 0);
    EXPECT_EQ(Devolucion(n, "CORR_IMPRESION"), QStringLiteral("1"));
    const QString& texto = vistas[0].texto;
    EXPECT_EQ(Linea_Texto(texto, QStringLiteral("Uno")), QStringLiteral("Uno DEVOLUCION %1").arg(n)) << texto.toStdString();
    EXPECT_EQ(Linea_Texto(texto, QStringLiteral("Central")), QStringLiteral("Central Estado: Pendiente"));
    EXPECT_EQ(Linea_Texto(texto, QStringLiteral("Cliente:")), QStringLiteral("Cliente: 1 Ana"));
    EXPECT_EQ(Linea_Texto(texto, QStringLiteral("Factura:")), QStringLiteral("Factura: A 10 Sucursal: Central Costo: Actual"));
    EXPECT_EQ(Linea_Texto(texto, QStringLiteral("2 UN")), QStringLiteral("2 UN P1 Camisa Buen estado B1/A 80.00 224.00"));
    EXPECT_EQ(Linea_Texto(texto, QStringLiteral("1 UN")), QStringLiteral("1 UN P2 Pantalón Buen estado B2/C 80.00 56.00"));
    // The amounts as the database keeps them, and what is credited to the client (80 %).
    EXPECT_EQ(Linea_Texto(texto, QStringLiteral("Reconocido")), QStringLiteral("Reconocido al cliente Mercadería: 250.00"));
    EXPECT_EQ(Linea_Texto(texto, QStringLiteral("Total:")), QStringLiteral("Total: 224.00 Sub-total: 250.00"));
    EXPECT_EQ(Linea_Texto(texto, QStringLiteral("Q Total:")), QStringLiteral("Q Total: 280.00"));
    // The number of the printing is the one just counted; every preview counts, also a cancelled one.
    EXPECT_EQ(Linea_Texto(texto, QStringLiteral("Impresión No.:")), QStringLiteral("Impresión No.: 1"));
    Vistas(1, vistas);
    Opcion("Listado");
    ASSERT_EQ(vistas.size(), 2u);
    EXPECT_EQ(Devolucion(n, "CORR_IMPRESION"), QStringLiteral("2"));
    EXPECT_TRUE(Linea_Texto(vistas[1].texto, QStringLiteral("Central")).startsWith(QStringLiteral("Central")));
    EXPECT_EQ(Parametros_Reporte.size(), 1);
}

TEST_F(AutorizacionDevolucion, SinLineasNoSeImprimeNiSeCuenta)
{
    const int n = Pendiente({});
    ASSERT_GT(n, 0);
    Abre();
    Muestra(n);
    Alt('D');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("Se detectó que la devolución a imprimir no tiene detalles, IMPOSIBLE IMPRIMIR EL MOVIMIENTO SIN "
                                          "DETALLE DE PRODUCTOS")}));
    EXPECT_EQ(Devolucion(n, "coalesce(CORR_IMPRESION::text, 'Null')"), QStringLiteral("Null"));
}

TEST_F(AutorizacionDevolucion, AutorizadaSeImprimeConLosMovimientosQueCreo)
{
    const int n = Pendiente({QStringLiteral("P1 2 B1 A"), QStringLiteral("P2 1 B2 C")});
    ASSERT_GT(n, 0);
    Abre();
    Casilla("Autorizada")->setChecked(true);
    Muestra(n);
    // Authorised and printed on the printer (its PDF file): the return, then each movement.
    const QString pdf = carpeta.filePath(QStringLiteral("impreso.pdf"));
    dialogos.Responde(Boton_Si);
    dialogos.Responde(Boton_Si);
    dialogos.Responde(Boton_Si);
    Alt('I');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({Pregunta(n), autorizada, pregunta_movimientos}));
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_EQ(Devolucion(n, "ESTADO_DEVOLUCION, CORR_IMPRESION"), QStringLiteral("A:1"));
    EXPECT_EQ(Movimientos(n, "rtrim(M.CODIGO_BODEGA) || '=' || M.CORR_IMPRESION"), QStringLiteral("B1=1 B2=1"));
    // The last printing was the second warehouse's movement.
    EXPECT_EQ(Linea_Texto(Control_Reporte_Programa().Texto(), QStringLiteral("Bodega:")).left(10), QStringLiteral("Bodega: B2"));

    // Printed again from the toolbar: the return's preview, then each movement's in turn.
    std::vector<Vista> vistas = Imprime_Con_Movimientos({QStringLiteral("B1 ED"), QStringLiteral("B2 ED")});
    ASSERT_EQ(vistas.size(), 3u);
    EXPECT_EQ(Linea_Texto(vistas[0].texto, QStringLiteral("Central")), QStringLiteral("Central Estado: Autorizada"));
    EXPECT_TRUE(Linea_Texto(vistas[0].texto, QStringLiteral("Autorizó:")).contains(bd->Usuario(), Qt::CaseInsensitive));
    EXPECT_EQ(Devolucion(n, "CORR_IMPRESION"), QStringLiteral("2"));
    EXPECT_EQ(Movimientos(n, "rtrim(M.CODIGO_BODEGA) || '=' || M.CORR_IMPRESION"), QStringLiteral("B1=2 B2=2"));
    // Declining the movements prints the return alone.
    Vistas(1, vistas);
    dialogos.Responde(Boton_No);
    Alt('D');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({pregunta_movimientos}));
    EXPECT_EQ(vistas.size(), 4u);
    EXPECT_EQ(Devolucion(n, "CORR_IMPRESION"), QStringLiteral("3"));
    EXPECT_EQ(Movimientos(n, "rtrim(M.CODIGO_BODEGA) || '=' || M.CORR_IMPRESION"), QStringLiteral("B1=2 B2=2"));
    // Without its template the return is not printed, but the printing counts and the movements
    // are still offered.
    Ruta_Reportes = carpeta.path() + QLatin1Char('/');
    dialogos.Responde(Boton_No);
    Alt('D');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("No se puede localizar el archivo: ") + Ruta_Reportes
                                                       + QStringLiteral("FA_Devolucion.rpt REVISE LA INFORMACION EN EL ARCHIVO INI."),
                                                   pregunta_movimientos}));
    EXPECT_EQ(Devolucion(n, "CORR_IMPRESION"), QStringLiteral("4"));
}

TEST_F(AutorizacionDevolucion, AlCostoOriginalSeImprimenLosMovimientosDelIngreso)
{
    const int n = Pendiente({QStringLiteral("P1 2 B1 A"), QStringLiteral("P2 1 B2 C")}, "O");
    ASSERT_GT(n, 0) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    Abre();
    Casilla("Autorizada")->setChecked(true);
    Muestra(n);
    dialogos.Responde(Boton_Si);
    dialogos.Responde(Boton_No);
    Alt('I');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({Pregunta(n), autorizada}));
    // One receipt with cost stands for the return; its movements are those it generated.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws(':', count(*), min(rtrim(INGRESO_TIPO)), count(MOVIMIENTO_NUMERO)) "
                                       "FROM FA_DEVOLUCION_INV_REF WHERE NUMERO_DEVOLUCION = %1")
                            .arg(n)),
              QStringLiteral("1:DV:0"));
    EXPECT_EQ(Movimientos(n), QStringLiteral("B1/IC B2/IC"));
    // A further document listed after the receipt is not printed: the receipt's movements are.
    bd->Ejecuta(QStringLiteral("INSERT INTO FA_DEVOLUCION_INV_REF (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION, CORRELATIVO, "
                               "MOVIMIENTO_BODEGA, MOVIMIENTO_TIPO, MOVIMIENTO_NUMERO) SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, %1, 2, "
                               "CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO FROM IN_INGRESO_REFERENCIA "
                               "WHERE (CODIGO_TIPO_INGRESO, NUMERO_INGRESO) IN (SELECT INGRESO_TIPO, INGRESO_NUMERO "
                               "FROM FA_DEVOLUCION_INV_REF WHERE NUMERO_DEVOLUCION = %1) AND CODIGO_BODEGA = 'B2'")
                    .arg(n));
    ASSERT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM FA_DEVOLUCION_INV_REF WHERE NUMERO_DEVOLUCION = %1").arg(n)), QStringLiteral("2"));
    const std::vector<Vista> vistas = Imprime_Con_Movimientos({QStringLiteral("B1 IC"), QStringLiteral("B2 IC")});
    ASSERT_EQ(vistas.size(), 3u);
    EXPECT_EQ(Linea_Texto(vistas[0].texto, QStringLiteral("Factura:")), QStringLiteral("Factura: A 10 Sucursal: Central Costo: Original"));
    // The movements show their costs to a user with the cost right only.
    EXPECT_TRUE(vistas[1].texto.contains(QStringLiteral("Costo")));
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_COS = 0"));
    const std::vector<Vista> sin_costo = Imprime_Con_Movimientos({QStringLiteral("B1 IC"), QStringLiteral("B2 IC")});
    ASSERT_EQ(sin_costo.size(), 3u);
    for (size_t i = 1; i < 3; ++i) EXPECT_FALSE(sin_costo[i].texto.contains(QStringLiteral("Costo"))) << sin_costo[i].texto.toStdString();
    EXPECT_EQ(Movimientos(n, "rtrim(M.CODIGO_BODEGA) || '=' || M.CORR_IMPRESION"), QStringLiteral("B1=2 B2=2"));
}

TEST_F(AutorizacionDevolucion, MovimientoConsultaLosMovimientosDeLaAutorizacion)
{
    const int actual = Pendiente({QStringLiteral("P2 1 B2 C")});
    const int original = Pendiente({QStringLiteral("P1 1 B1 A")}, "O");
    ASSERT_GT(original, actual);
    Abre();
    Casilla("Autorizada")->setChecked(true);
    Muestra(actual);
    QToolBar* barra = Campo<QToolBar>("CONPROD");
    QAction* movimiento = Boton_Barra(barra, QStringLiteral("Movimiento"));
    ASSERT_NE(movimiento, nullptr);
    EXPECT_EQ(movimiento->toolTip(), QStringLiteral("Consulta detallada del movimiento"));
    EXPECT_EQ(barra->widgetForAction(movimiento)->accessibleName(), QStringLiteral("Movimiento"));
    EXPECT_TRUE(movimiento->isEnabled());
    // Before the authorisation nothing was created.
    Pestanas()->setCurrentIndex(0);
    Alt('2');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("El documento origen que ha indicado no posee ningún movimiento relacionado")}));
    EXPECT_EQ(Consulta_Abierta(), QString());
    // Authorised, its one movement opens at once in the enquiry: the entry referred to the return.
    for (const int numero : {actual, original}) {
        Muestra(numero);
        dialogos.Responde(Boton_Si);
        dialogos.Responde(Boton_No);
        Alt('I');
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList({Pregunta(numero), autorizada}));
    }
    Muestra(actual);
    Pestanas()->setCurrentIndex(0);
    movimiento->trigger();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Consulta_Abierta(), QStringLiteral("B2/") + Movimientos(actual, "M.NUMERO_MOVIMIENTO::text"));
    // At the original cost: the movement the receipt generated.
    Muestra(original);
    Pestanas()->setCurrentIndex(0);
    Alt('2');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Consulta_Abierta(), QStringLiteral("B1/") + Movimientos(original, "M.NUMERO_MOVIMIENTO::text"));
    // The toolbar belongs to the goods' tab: elsewhere its key does nothing.
    QTest::keyClick(forma->Registros, Qt::Key_F6);
    ASSERT_EQ(Pestanas()->currentIndex(), 1);
    Alt('2');
    EXPECT_EQ(Consulta_Abierta(), QString());
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    // With no return shown there is nothing to consult, not every return's movements.
    Casilla("Autorizada")->setChecked(false);
    ASSERT_EQ(Etiqueta("NUMERO_DEVOLUCION")->text(), QString());
    Pestanas()->setCurrentIndex(0);
    Alt('2');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Consulta_Abierta(), QString());
}

}  // namespace
