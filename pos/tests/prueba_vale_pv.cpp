// The store's return vouchers through their screen on a real store database: a voucher entered
// line by line (numbered by its first save, priced by the database, one line per product, unit
// and place), lines moved and deleted, a voucher deleted, the authorisation that posts the goods
// once and prints the voucher, its refusals, the state filters, and a failed save that changes
// nothing.
#include "frame/reports/MotorReporte.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Login.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "pos/cash/selVALE_DEV_PV.h"
#include "pos/tests/PruebaCatalogoTienda.h"
#include "tests/support/ImpresionPrueba.h"
#include "tests/support/ManosGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QTemporaryDir>
#include <QToolBar>

#include <functional>

namespace {

const QString Seccion_Forma = QStringLiteral(" Vales por devolución de mercadería (selVALE_DEV_PV)");

class ValesPV : public PruebaCatalogoTienda<selVALE_DEV_PV> {
protected:
    void SetUp() override
    {
        PruebaCatalogoTienda::SetUp();
        Borra_Configuracion(Seccion_Forma);
        Borra_Configuracion(QStringLiteral("selVALE_DEV_PV"));
        Formato_Fecha = QStringLiteral("dd/MM/yyyy");
        // The owner clears the vouchers the suite made; the stock is compared before and after.
        Ejecuta(QStringLiteral("DELETE FROM PV_VALE_DEV_ENC; UPDATE PV_PARAMETRO_LOCAL SET ULTIMO_VALE = 40;"));
        // The form's user sells: vouchers are the sale's.
        Ejecuta(QStringLiteral("UPDATE PV_USUARIO SET PERMITE_PED = 1 WHERE USUARIO = '%1'").arg(PruebaBD::bd->Usuario()));
        qputenv("KVL_IMPRESORA_PDF", carpeta.filePath(QStringLiteral("impreso.pdf")).toUtf8());
        Ruta_Reportes = qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/reports/");
    }
    void TearDown() override
    {
        PruebaCatalogoTienda::TearDown();
        qunsetenv("KVL_IMPRESORA_PDF");
        Ruta_Reportes.clear();
    }
    // The line in the entry boxes: warehouse and location chosen, the product, unit and quantity
    // typed; then Aceptar.
    void Linea(const char* bodega, const char* ubica, const char* producto, const char* um, const char* cantidad, const char* estado = "BUE")
    {
        Selecciona_Codigo(forma->CODIGO_BODEGA, QLatin1String(bodega));
        forma->CODIGO_BODEGA_Click();
        Selecciona_Codigo(forma->UBICACION, QLatin1String(ubica));
        Selecciona_Codigo(forma->VALOR_MOTIVO, QLatin1String(estado));
        forma->PRODUCTO->setText(QLatin1String(producto));
        forma->UM->setText(QLatin1String(um));
        forma->CANTIDAD->setText(QLatin1String(cantidad));
        Alt('R');
    }
    // A new voucher of customer 2 with the lines given, saved through the screen; its number.
    QString Nuevo_Vale(std::initializer_list<std::array<const char*, 5>> lineas)
    {
        Alt('A');
        forma->CODIGO_CLIENTE->setText(QStringLiteral("2"));
        for (const auto& l : lineas) Linea(l[0], l[1], l[2], l[3], l[4]);
        if (lineas.size() == 0) Alt('R');
        return forma->NUMERO_VALE->text();
    }
    // The grid's rows: product, unit, quantity, price, share, total, warehouse, location, state, mark.
    QStringList Filas()
    {
        QStringList r;
        Grid* g = forma->DETALLE;
        for (int f = 1; f <= g->MaxRows(); ++f) {
            QStringList celdas;
            for (int c : {1, 3, 4, 5, 6, 7}) celdas << g->Celda_Texto(c, f).trimmed();
            for (int c : {8, 9, 10}) celdas << Codigo_Celda(g, c, f);
            celdas << g->Celda_Texto(12, f);
            r << celdas.join(QLatin1Char('|'));
        }
        return r;
    }
    // The stored voucher: state, value, balance; then its lines as product:unit:warehouse:location:quantity:total.
    QString Vale(const QString& numero)
    {
        return Valor(QStringLiteral("SELECT concat_ws(' ', ESTADO_VALE, VALOR_VALE, SALDO_VALE, (SELECT string_agg(concat_ws(':', CODIGO_PRODUCTO,"
                                    " rtrim(CODIGO_UM), rtrim(CODIGO_BODEGA), CODIGO_UBICA, CANTIDAD_UM::float8, TOTAL_APLICADO), ' '"
                                    " ORDER BY CODIGO_PRODUCTO, CODIGO_BODEGA, CODIGO_UBICA) FROM PV_VALE_DEV_DET D WHERE D.NUMERO_VALE = E.NUMERO_VALE))"
                                    " FROM PV_VALE_DEV_ENC E WHERE NUMERO_VALE = %1")
                         .arg(numero.isEmpty() ? QStringLiteral("Null") : numero));
    }
    // Available of a product in a warehouse and at one of its locations.
    QString Existencia(const char* bodega, const char* ubica, const char* producto)
    {
        return Valor(QStringLiteral("SELECT concat_ws('|', (SELECT DISPONIBLE_BP::float8 FROM PV_BODEGA_PRODUCTO WHERE CODIGO_BODEGA = '%1'"
                                    " AND CODIGO_PRODUCTO = '%3'), (SELECT DISPONIBLE_UP::float8 FROM PV_UBICACION_PRODUCTO"
                                    " WHERE CODIGO_BODEGA = '%1' AND CODIGO_UBICA = '%2' AND CODIGO_PRODUCTO = '%3'))")
                         .arg(QLatin1String(bodega), QLatin1String(ubica), QLatin1String(producto)));
    }
    QString Contador() { return Valor(QStringLiteral("SELECT ULTIMO_VALE FROM PV_PARAMETRO_LOCAL")); }
    QString Modo() const { return forma->Mantenimiento->title(); }

    QTemporaryDir carpeta;
};

TEST_F(ValesPV, AbreDesdeElMenuConSusControlesAlAlcance)
{
    Comprueba_Area_Trabajo("B_VALE");
    Comprueba_Opcion("B_VALE", "selVALE_DEV_PV");
    Abre();
    EXPECT_EQ(forma->windowTitle(), Seccion_Forma);
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    EXPECT_TRUE(forma->Pendiente->isChecked());
    EXPECT_FALSE(forma->Autorizado->isChecked());
    QStringList botones;
    for (QAction* a : forma->Opciones->actions())
        if (!a->isSeparator()) botones << a->text();
    EXPECT_EQ(botones, (QStringList{QStringLiteral("&Primero"), QStringLiteral("A&nterior"), QStringLiteral("Siguien&te"),
                                    QStringLiteral("&Ultimo"), QStringLiteral("&Agregar"), QStringLiteral("&Eliminar"),
                                    QStringLiteral("&Modificar"), QStringLiteral("&Consultar"), QStringLiteral("Autori&zar"),
                                    QStringLiteral("Imp &Doc."), QStringLiteral("&Salir")}));
    Comprueba_Etiquetas({{"NUMERO_VALE", "No. Vale :"}, {"FECHA_VALE", "Fecha :"}, {"CODIGO_CLIENTE", "Cliente :"},
                         {"OBSERVACION_VALE", "Observaciones :"}, {"ESTADO_VALE", "Estado :"}, {"VALOR_VALE", "Monto total :"},
                         {"SALDO_VALE", "Disponible :"}, {"CODIGO_BODEGA", "Bodega :"}, {"UBICACION", "Ubicación :"},
                         {"PORCENTAJE_APLICADO", "% Aplicable :"}, {"VALOR_MOTIVO", "Estado en que devuelven la mercadería :"},
                         {"PRODUCTO", "Producto a incluir en movimiento :"}, {"UM", "Unidad de medida :"}, {"CANTIDAD", "Cantidad :"}});
    EXPECT_EQ(Campo<QLabel>("MASK0")->text(), QStringLiteral("(DD/MM/YYYY)"));
    EXPECT_EQ(forma->PORCENTAJE_APLICADO->text(), QStringLiteral("100.000"));
    EXPECT_EQ(forma->DETALLE->MaxCols(), 12);
    Alt('A');
    Comprueba_Detalle_Cabe({forma->CODIGO_CLIENTE, forma->OBSERVACION_VALE, forma->SALDO_VALE, forma->CODIGO_BODEGA, forma->VALOR_MOTIVO,
                            forma->CANTIDAD, forma->DETALLE});
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_EQ(QApplication::focusWidget(), forma->CODIGO_CLIENTE);
    EXPECT_EQ(forma->ESTADO_VALE->currentText(), QStringLiteral("P: Pendiente"));
    // The point's two warehouses, none chosen; the goods states of the company.
    EXPECT_EQ(forma->CODIGO_BODEGA->count(), 2);
    EXPECT_EQ(forma->CODIGO_BODEGA->currentIndex(), -1);
    EXPECT_EQ(forma->VALOR_MOTIVO->itemText(1), QStringLiteral("DAN: Dañada"));
    Alt('L');
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
}

// The first save numbers the voucher and the database prices its lines; the same product, unit
// and place adds up on one line, another location makes a second line; the voucher's value is
// its lines' total.
TEST_F(ValesPV, AgregaUnValeConSusLineasPreciadas)
{
    Abre();
    Alt('A');
    forma->CODIGO_CLIENTE->setText(QStringLiteral("2"));
    EXPECT_EQ(forma->desCLIENTE->text(), QStringLiteral("Consumidor Final"));
    forma->OBSERVACION_VALE->setPlainText(QStringLiteral("Talla equivocada"));
    Linea("PRI", "A-01", "CAM001", "", "2");
    ASSERT_EQ(forma->NUMERO_VALE->text(), QStringLiteral("41"));
    EXPECT_EQ(Contador(), QStringLiteral("41"));
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    EXPECT_EQ(Filas(), QStringList{QStringLiteral("CAM001|UNI|2|225.00|100.000|450.00|PRI|A-01|BUE|")});
    // The warehouse and location stay chosen for the next line.
    EXPECT_EQ(Codigo_Item(forma->CODIGO_BODEGA->currentText()), QStringLiteral("PRI"));
    EXPECT_EQ(Codigo_Item(forma->UBICACION->currentText()), QStringLiteral("A-01"));
    EXPECT_EQ(QApplication::focusWidget(), forma->PRODUCTO);

    Linea("PRI", "A-01", "CAM001", "UNI", "1", "DAN");
    // A product of one unit takes it, whatever unit was typed.
    Linea("PRI", "A-02", "CAM001", "CAJA", "1");
    EXPECT_EQ(Filas(), (QStringList{QStringLiteral("CAM001|UNI|3|225.00|100.000|675.00|PRI|A-01|BUE|"),
                                    QStringLiteral("CAM001|UNI|1|225.00|100.000|225.00|PRI|A-02|BUE|")}));
    EXPECT_EQ(Vale(QStringLiteral("41")), QStringLiteral("P 900.00 0.00 CAM001:UNI:PRI:A-01:3:675.00 CAM001:UNI:PRI:A-02:1:225.00"));
    EXPECT_EQ(forma->VALOR_VALE->text(), QStringLiteral("900.00"));
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("41")});
    EXPECT_EQ(ListaRegistros::Celda(forma->Registros->Item(1), 3).trimmed(), QStringLiteral("2: Consumidor Final"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT OBSERVACION_VALE FROM PV_VALE_DEV_ENC")), QStringLiteral("Talla equivocada"));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

// A stored line whose warehouse is changed in the grid moves: it is stored once, under its new
// place.
TEST_F(ValesPV, UnaLineaCambiadaDeBodegaSeMueve)
{
    Abre();
    const QString n = Nuevo_Vale({{"PRI", "A-01", "CAM001", "UNI", "2"}, {"PRI", "A-01", "CAM002", "UNI", "1"}});
    ASSERT_EQ(forma->DETALLE->MaxRows(), 2);
    Elige_Celda(forma->DETALLE, 8, 1, QStringLiteral("ALM"), forma);
    // The row's locations are the new warehouse's, the first chosen.
    EXPECT_EQ(forma->DETALLE->Lista_Combo(9, 1), QStringList{QStringLiteral("R-01 ")});
    EXPECT_EQ(Filas().first(), QStringLiteral("CAM001|UNI|2|225.00|100.000|450.00|ALM|R-01|BUE|*"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Vale(n), QStringLiteral("P 595.00 0.00 CAM001:UNI:ALM:R-01:2:450.00 CAM002:UNI:PRI:A-01:1:145.00"));
    EXPECT_EQ(forma->DETALLE->MaxRows(), 2);
}

// Shift+Del deletes a stored line at once, after the question; a line not saved yet leaves the
// grid without one.
TEST_F(ValesPV, ShiftSuprEliminaLaLinea)
{
    Abre();
    const QString n = Nuevo_Vale({{"PRI", "A-01", "CAM001", "UNI", "2"}, {"PRI", "A-01", "CAM002", "UNI", "1"}});
    Pulsa_Celda(forma->DETALLE, 1, 1);
    dialogos.Responde(Boton_No);
    QTest::keyClick(forma->DETALLE, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de eliminar el producto: CAM001?")});
    EXPECT_EQ(forma->DETALLE->MaxRows(), 2);
    dialogos.Responde(Boton_Si);
    QTest::keyClick(forma->DETALLE, Qt::Key_Delete, Qt::ShiftModifier);
    dialogos.Toma_Textos();
    EXPECT_EQ(Filas(), QStringList{QStringLiteral("CAM002|UNI|1|145.00|100.000|145.00|PRI|A-01|BUE|")});
    EXPECT_EQ(Vale(n), QStringLiteral("P 145.00 0.00 CAM002:UNI:PRI:A-01:1:145.00"));
    // A voucher being added: a row not saved yet goes without a question.
    Alt('A');
    forma->Producto_Actual = QStringLiteral("CAM003");
    forma->UM_Actual = QStringLiteral("UNI");
    forma->Bodega_Actual = QStringLiteral("ALM");
    forma->Ubicacion_Actual = QStringLiteral("R-01");
    forma->CANTIDAD->setText(QStringLiteral("1"));
    forma->Linea_Grid(false);
    ASSERT_EQ(forma->DETALLE->MaxRows(), 1);
    EXPECT_EQ(Filas(), QStringList{QStringLiteral("CAM003|UNI|1||100.000||ALM|R-01||*")});
    Pulsa_Celda(forma->DETALLE, 1, 1);
    QTest::keyClick(forma->DETALLE, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(forma->DETALLE->MaxRows(), 0);
}

TEST_F(ValesPV, EliminaUnValePendienteConSusLineas)
{
    Abre();
    const QString n = Nuevo_Vale({{"PRI", "A-01", "CAM001", "UNI", "2"}});
    Alt('E');
    EXPECT_EQ(Modo(), QStringLiteral("Eliminando"));
    dialogos.Responde(Boton_No);
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("¿¿¿ Está seguro de eliminar el no. vale : %1 ???  La eliminación NO TIENE REVERSION y perderá toda la "
                                         "información de los productos !!!")
                              .arg(n)});
    EXPECT_FALSE(Vale(n).isEmpty());
    dialogos.Responde(Boton_Si);
    Alt('R');
    dialogos.Toma_Textos();
    EXPECT_EQ(Vale(n), QString());
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_VALE_DEV_DET")), QStringLiteral("0"));
    EXPECT_EQ(Codigos(), QStringList());
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
}

// The authorisation posts every line's goods into its warehouse and location once, makes the
// voucher's balance its value, takes it off the pending list and prints it.
TEST_F(ValesPV, AutorizaUnaVezYImprime)
{
    ASSERT_EQ(Existencia("PRI", "A-01", "CAM001"), QStringLiteral("24|24"));
    ASSERT_EQ(Existencia("ALM", "R-01", "CAM002"), QStringLiteral("2|2"));
    Abre();
    const QString n = Nuevo_Vale({{"PRI", "A-01", "CAM001", "UNI", "2"}, {"ALM", "R-01", "CAM002", "UNI", "1"}});
    ASSERT_EQ(Vale(n), QStringLiteral("P 595.00 0.00 CAM001:UNI:PRI:A-01:2:450.00 CAM002:UNI:ALM:R-01:1:145.00"));
    dialogos.Responde(Boton_No);
    Alt('Z');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Está seguro de autorizar el vale: %1?  Esta operación NO TIENE REVERSION.").arg(n)});
    EXPECT_EQ(Vale(n).left(1), QStringLiteral("P"));
    EXPECT_EQ(Existencia("PRI", "A-01", "CAM001"), QStringLiteral("24|24"));

    dialogos.Responde(Boton_Si);
    Alt('Z');
    dialogos.Toma_Textos();
    EXPECT_EQ(Vale(n), QStringLiteral("A 595.00 595.00 CAM001:UNI:PRI:A-01:2:450.00 CAM002:UNI:ALM:R-01:1:145.00"));
    EXPECT_EQ(Existencia("PRI", "A-01", "CAM001"), QStringLiteral("26|26"));
    EXPECT_EQ(Existencia("ALM", "R-01", "CAM002"), QStringLiteral("3|3"));
    EXPECT_EQ(Codigos(), QStringList());
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    EXPECT_TRUE(QFile::exists(carpeta.filePath(QStringLiteral("impreso.pdf"))));
    const QString impreso = Control_Reporte_Programa().Texto();
    EXPECT_TRUE(impreso.contains(n)) << impreso.toStdString();

    // Listed again, it is shown and refused as not pending; nothing is posted twice.
    forma->Autorizado->click();
    ASSERT_EQ(Codigos(), QStringList{n});
    EXPECT_EQ(forma->ESTADO_VALE->currentText(), QStringLiteral("A: Autorizado"));
    EXPECT_EQ(forma->SALDO_VALE->text(), QStringLiteral("595.00"));
    Alt('Z');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("SOLO se permiten autorizar vales que esten pendintes de autorización.")});
    Alt('M');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("El movimiento que desea modificar no está pendiente, IMPOSIBLE EFECTUAR LA OPERACION")});
    Alt('E');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("El movimiento que desea eliminar no está pendiente, IMPOSIBLE EFECTUAR LA OPERACION")});
    EXPECT_EQ(Existencia("PRI", "A-01", "CAM001"), QStringLiteral("26|26"));
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
}

TEST_F(ValesPV, NoAutorizaUnValeSinMercaderia)
{
    Abre();
    Alt('Z');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No existen registros para autorizar")});
    const QString n = Nuevo_Vale({});
    ASSERT_FALSE(n.isEmpty()) << "a voucher without lines is stored";
    Alt('Z');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No se puede autorizar el vale porque no tiene mercadería definida.")});
    EXPECT_EQ(Vale(n), QStringLiteral("P 0.00 0.00"));
}

TEST_F(ValesPV, LasCasillasFiltranYSeGuardanAlCerrar)
{
    Ejecuta(QStringLiteral("INSERT INTO PV_VALE_DEV_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE, FECHA_VALE, CODIGO_CLIENTE)"
                           " VALUES ('01', '01', 5, '2026-12-01', 1), ('01', '01', 6, '2026-12-02', 3), ('01', '01', 7, '2026-12-03', 99),"
                           " ('01', 'S2', 8, '2026-12-03', 3), ('02', 'S2', 9, '2026-12-03', 3);"
                           "UPDATE PV_VALE_DEV_ENC SET ESTADO_VALE = 'A' WHERE NUMERO_VALE = 6;"));
    Abre();
    // Once each, only while its customer is in the store, only of this company and branch.
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("5")});
    EXPECT_EQ(forma->FECHA_VALE->date(), QDate(2026, 12, 1));
    forma->Autorizado->click();
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("5"), QStringLiteral("6")}));
    forma->Pendiente->click();
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("6")});
    EXPECT_EQ(forma->CODIGO_CLIENTE->text(), QStringLiteral("3"));
    forma->Autorizado->click();
    EXPECT_EQ(Codigos(), QStringList());
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    Alt('M');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No existen registros para modificar")});
    forma->Autorizado->click();
    forma->close();
    EXPECT_EQ(Lee_Configuracion(Seccion_Forma, QStringLiteral("Pnd")), QStringLiteral("0"));
    EXPECT_EQ(Lee_Configuracion(Seccion_Forma, QStringLiteral("Aut")), QStringLiteral("1"));
    Abre();
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("6")});
}

// A customer 0 is refused before anything is written.
TEST_F(ValesPV, NoAceptaElClienteCero)
{
    Abre();
    Alt('A');
    forma->CODIGO_CLIENTE->setText(QStringLiteral("0"));
    Comprueba_Rechazo("cliente cero", "Ingrese un valor mayor a CERO (0)", "CODIGO_CLIENTE", QStringLiteral("SELECT count(*) FROM PV_VALE_DEV_ENC"));
    EXPECT_EQ(Contador(), QStringLiteral("40"));
}

// A line the database refuses undoes the whole save: no voucher, the counter as it was, and the
// screen as the user left it, with its line still marked.
TEST_F(ValesPV, UnaGrabacionFallidaNoCambiaNada)
{
    Abre();
    Alt('A');
    forma->CODIGO_CLIENTE->setText(QStringLiteral("2"));
    Linea("PRI", "B-01", "CAM001", "UNI", "1");
    ASSERT_EQ(forma->NUMERO_VALE->text(), QStringLiteral("41"));
    // Another voucher: its unit is not the product's.
    Alt('A');
    forma->CODIGO_CLIENTE->setText(QStringLiteral("3"));
    Linea("PRI", "A-01", "CAM003", "DOC", "1");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("El producto CAM003 no tiene la unidad de medida DOC")});
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_EQ(forma->NUMERO_VALE->text(), QString());
    EXPECT_EQ(forma->CODIGO_CLIENTE->text(), QStringLiteral("3"));
    EXPECT_EQ(Filas(), QStringList{QStringLiteral("CAM003|DOC|1||100.000||PRI|A-01|BUE|*")});
    EXPECT_EQ(Contador(), QStringLiteral("41"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_VALE_DEV_ENC")), QStringLiteral("1"));
    // Corrected, the same screen saves.
    forma->DETALLE->Asigna_Texto(3, 1, QStringLiteral("UNI"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(forma->NUMERO_VALE->text(), QStringLiteral("42"));
    EXPECT_EQ(Vale(QStringLiteral("42")), QStringLiteral("P 65.00 0.00 CAM003:UNI:PRI:A-01:1:65.00"));
}

// A typed code the store lacks stops the save with the lookup's message.
TEST_F(ValesPV, UnProductoDesconocidoDetieneLaGrabacion)
{
    Abre();
    Alt('A');
    forma->CODIGO_CLIENTE->setText(QStringLiteral("2"));
    Linea("PRI", "A-01", "NOEXISTE", "UNI", "1");
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("No se puede encontrar el producto relacionado a: NOEXISTE, INGRESE OTRO CODIGO.")});
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_EQ(QApplication::focusWidget(), forma->PRODUCTO);
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_VALE_DEV_ENC")), QStringLiteral("0"));
    Alt('L');
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
}

// The numeric keypad types the quantity of the last product entered; Aceptar replaces its line's.
TEST_F(ValesPV, ElTecladoNumericoCambiaLaCantidadDelUltimoProducto)
{
    Abre();
    const QString n = Nuevo_Vale({{"PRI", "A-01", "CAM001", "UNI", "2"}});
    forma->PRODUCTO->setFocus();
    QTest::keyClick(forma->PRODUCTO, Qt::Key_5, Qt::KeypadModifier);
    EXPECT_EQ(forma->CANTIDAD->text(), QStringLiteral("5"));
    EXPECT_EQ(forma->PRODUCTO->text(), QString());
    Alt('R');
    EXPECT_EQ(Vale(n), QStringLiteral("P 1125.00 0.00 CAM001:UNI:PRI:A-01:5:1125.00"));
}

TEST_F(ValesPV, ImprimeElValeMostrado)
{
    const QString pdf = carpeta.filePath(QStringLiteral("vista.pdf"));
    Abre();
    Alt('D');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No existen registros para imprimir")});
    const QString n = Nuevo_Vale({{"PRI", "A-01", "CAM001", "UNI", "1"}});
    Vista_Previa_PDF(dialogos, pdf);
    Alt('D');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(Control_Reporte_Programa().Texto().contains(QStringLiteral("CAM001")));
    EXPECT_EQ(Vale(n).left(1), QStringLiteral("P"));
}

}  // namespace

namespace {

// The customer list gives the code; a customer not yet sent to the central office (code 0) is
// refused and the box emptied.
TEST_F(ValesPV, ElClienteSeEligeDeLaListaSinElCodigoCero)
{
    Ejecuta(QStringLiteral("INSERT INTO PV_CLIENTE (CODIGO_EMPRESA, NIT_CLIENTE, CODIGO_CLIENTE, NOMBRE_FACTURA, EXENTO_IVA, IVA_EN_PRECIO,"
                           " CODIGO_MONEDA, PAGA_EN_CHEQUES) VALUES ('01', '999-9', 0, 'Cliente nuevo', 'N', 'S', 'GTQ', 'N')"
                           " ON CONFLICT DO NOTHING;"));
    Abre();
    auto elige = [this](const char* nit) {
        dialogos.Guion([nit](QDialog& d) {
            auto* lista = d.findChild<ListaRegistros*>(QStringLiteral("Registros"));
            ASSERT_NE(lista, nullptr);
            for (int i = 1; i <= lista->Total_Filas(); ++i)
                for (int c = 0; c < 2; ++c)
                    if (lista->Item(i)->text(c).trimmed() == QLatin1String(nit)) lista->setCurrentItem(lista->Item(i));
            QTest::keyClick(lista, Qt::Key_R, Qt::AltModifier);
        });
        QTest::mouseDClick(forma->CODIGO_CLIENTE, Qt::LeftButton);
    };
    // Nothing opens outside add and modify mode.
    QTest::mouseDClick(forma->CODIGO_CLIENTE, Qt::LeftButton);
    Alt('A');
    elige("999-9");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No se puede utilizar clientes que aún no se han enviado a la central")});
    EXPECT_EQ(forma->CODIGO_CLIENTE->text(), QString());
    elige("331144-2");
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(forma->CODIGO_CLIENTE->text(), QStringLiteral("3"));
    EXPECT_EQ(forma->desCLIENTE->text(), QStringLiteral("Municipalidad de la Antigua Guatemala"));
    Ejecuta(QStringLiteral("DELETE FROM PV_CLIENTE WHERE NIT_CLIENTE = '999-9';"));
}

// Enter in the remarks saves the voucher and types no line break.
TEST_F(ValesPV, EnterEnLasObservacionesGraba)
{
    Abre();
    Alt('A');
    forma->CODIGO_CLIENTE->setText(QStringLiteral("2"));
    forma->OBSERVACION_VALE->setFocus();
    QTest::keyClicks(forma->OBSERVACION_VALE, QStringLiteral("Sin uso"));
    QTest::keyClick(forma->OBSERVACION_VALE, Qt::Key_Return);
    EXPECT_EQ(forma->NUMERO_VALE->text(), QStringLiteral("41"));
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    EXPECT_EQ(forma->OBSERVACION_VALE->toPlainText(), QStringLiteral("Sin uso"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT OBSERVACION_VALE FROM PV_VALE_DEV_ENC WHERE NUMERO_VALE = 41")), QStringLiteral("Sin uso"));
}

}  // namespace

namespace {

// In add and modify mode only the quantity, warehouse, location and state of a row are typed; a
// quantity changed in the grid is saved with the next Aceptar.
TEST_F(ValesPV, UnaCantidadCambiadaEnLaRejillaSeGraba)
{
    Abre();
    const QString n = Nuevo_Vale({{"PRI", "A-01", "CAM001", "UNI", "2"}});
    Grid* g = forma->DETALLE;
    for (int col : {1, 2, 3, 5, 6, 7}) EXPECT_TRUE(g->Bloqueada(col, 1)) << col;
    for (int col : {4, 8, 9, 10}) EXPECT_FALSE(g->Bloqueada(col, 1)) << col;
    Escribe_Celda(g, 4, 1, QStringLiteral("4"));
    EXPECT_EQ(g->Celda_Texto(12, 1), QStringLiteral("*"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Vale(n), QStringLiteral("P 900.00 0.00 CAM001:UNI:PRI:A-01:4:900.00"));
    Alt('C');
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    for (int col : {4, 8, 9, 10}) EXPECT_TRUE(g->Bloqueada(col, 1)) << col;
}

// A voucher that another till authorised is shown for consulting only.
TEST_F(ValesPV, UnValeYaAutorizadoSoloSeConsulta)
{
    Ejecuta(QStringLiteral("INSERT INTO PV_VALE_DEV_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE, FECHA_VALE, CODIGO_CLIENTE)"
                           " VALUES ('01', '01', 5, '2026-12-01', 1), ('01', '01', 6, '2026-12-02', 3);"));
    Abre();
    ASSERT_EQ(Codigos(), (QStringList{QStringLiteral("5"), QStringLiteral("6")}));
    Alt('M');
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    Ejecuta(QStringLiteral("UPDATE PV_VALE_DEV_ENC SET ESTADO_VALE = 'A' WHERE NUMERO_VALE = 6;"));
    forma->Autorizado->click();
    Alt('U');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Se detectó que este movimiento no está pendiente, solo puede consultar el registro")});
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    EXPECT_EQ(forma->NUMERO_VALE->text(), QStringLiteral("6"));
}

}  // namespace

namespace {

// A voucher of a customer the store lacks is stored but not listed; the screen then opens no
// other voucher in its place.
TEST_F(ValesPV, UnValeDeUnClienteAusenteSeGuardaSinListarse)
{
    Ejecuta(QStringLiteral("INSERT INTO PV_VALE_DEV_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE, FECHA_VALE, CODIGO_CLIENTE)"
                           " VALUES ('01', '01', 5, '2026-12-01', 1);"));
    Abre();
    Alt('A');
    forma->CODIGO_CLIENTE->setText(QStringLiteral("99"));
    EXPECT_EQ(forma->desCLIENTE->text(), QString());
    Linea("PRI", "A-01", "CAM001", "UNI", "1");
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Vale(QStringLiteral("41")), QStringLiteral("P 225.00 0.00 CAM001:UNI:PRI:A-01:1:225.00"));
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("5")});
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    EXPECT_EQ(Vale(QStringLiteral("5")), QStringLiteral("P 0.00 0.00"));
}

}  // namespace

namespace {

// A line added to one already in the grid, in a save the database refuses, is added once: the
// refused save leaves the line's quantity as it was and the entry boxes holding the line, so the
// corrected save stores it once.
TEST_F(ValesPV, UnaGrabacionRechazadaNoSumaDosVecesLaLinea)
{
    Abre();
    const QString n = Nuevo_Vale({{"PRI", "A-01", "CAM001", "UNI", "2"}});
    ASSERT_EQ(Modo(), QStringLiteral("Modificando"));
    forma->CODIGO_CLIENTE->setText(QStringLiteral("9999999999"));
    Linea("PRI", "A-01", "CAM001", "UNI", "1");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("El código del cliente debe ser un número entero mayor a cero")});
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    EXPECT_EQ(Filas(), QStringList{QStringLiteral("CAM001|UNI|2|225.00|100.000|450.00|PRI|A-01|BUE|")});
    EXPECT_EQ(forma->PRODUCTO->text(), QStringLiteral("CAM001"));
    EXPECT_EQ(forma->CANTIDAD->text(), QStringLiteral("1"));
    EXPECT_EQ(Vale(n), QStringLiteral("P 450.00 0.00 CAM001:UNI:PRI:A-01:2:450.00"));
    forma->CODIGO_CLIENTE->setText(QStringLiteral("2"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Vale(n), QStringLiteral("P 675.00 0.00 CAM001:UNI:PRI:A-01:3:675.00"));
}

// A quantity still being typed in the grid when Enter or Alt+R saves is part of the save.
TEST_F(ValesPV, LaCantidadQueSeEscribeEnLaRejillaSeGrabaAlAceptar)
{
    Abre();
    const QString n = Nuevo_Vale({{"PRI", "A-01", "CAM001", "UNI", "2"}});
    const std::pair<const char*, std::function<void()>> teclas[] = {
        {"5", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }},
        {"7", [this] { Alt('R'); }}};
    for (const auto& [cantidad, acepta] : teclas) {
        Pulsa_Celda(forma->DETALLE, 4, 1);
        QTest::keyClick(QApplication::focusWidget(), cantidad[0]);
        ASSERT_TRUE(forma->DETALLE->Editando()) << cantidad;
        acepta();
        EXPECT_TRUE(dialogos.Toma_Textos().isEmpty()) << cantidad;
        EXPECT_EQ(Vale(n).section(QLatin1Char(':'), 4, 4), QLatin1String(cantidad));
        EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
        EXPECT_EQ(Filas().value(0).section(QLatin1Char('|'), 2, 2), QLatin1String(cantidad));
    }
}

}  // namespace
