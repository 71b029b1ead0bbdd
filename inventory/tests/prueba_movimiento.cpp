// The movement document: warehouses of the branch and active types, the list filtered by state,
// saves that number the document inside the save and go on with it line by line, changes and
// deletion while pending, and the authorisation that posts it once and prints it.
#include "inventory/tests/PruebaMovimiento.h"
#include "tests/support/DerechoUnico.h"
#include "tests/support/ReglaCreador.h"

#include <QFile>

namespace {

using Movimientos = PruebaMovimiento;

TEST_F(Movimientos, AbreConBodegasDeLaSucursalYTiposActivos)
{
    Abre();
    EXPECT_EQ(forma->windowTitle(), QStringLiteral(" Movimientos de mercadería (selMOVIMIENTO)"));
    Comprueba_Detalle_Cabe({Detalle(), Caja("PRODUCTO"), Caja("CANTIDAD")});
    QStringList bodegas, tipos;
    for (int i = 0; i < Lista("BODEGA")->count(); ++i) bodegas << Lista("BODEGA")->itemText(i);
    for (int i = 0; i < Lista("TIPO")->count(); ++i) tipos << Lista("TIPO")->itemText(i);
    bodegas.sort();
    tipos.sort();
    EXPECT_EQ(bodegas, QStringList({QStringLiteral("B1: Principal"), QStringLiteral("B2: Almacén")}));
    EXPECT_EQ(tipos, QStringList({QStringLiteral("EN: Entrada"), QStringLiteral("SA: Salida")}));
    EXPECT_TRUE(Casilla("Pendiente")->isChecked());
    EXPECT_FALSE(Casilla("Autorizado")->isChecked());
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    // The accounting date is not used by the company: no picker, no column.
    EXPECT_FALSE(Control<QDateEdit>("FECHA_CONTABILIDAD")->isVisible());
    EXPECT_EQ(forma->Registros->headerItem()->text(2), QStringLiteral("Observaciones"));
    // Every caption names its control, and the toolbar's buttons carry theirs.
    for (const char* nombre : {"lblBODEGA", "lblTIPO", "lblNUMERO_MOVIMIENTO", "lblFECHA_MOVIMIENTO", "lblOBSERVACION",
                               "lblESTADO_MOVIMIENTO", "lblUBICACION", "lblPRODUCTO", "lblUM", "lblCANTIDAD"})
        EXPECT_NE(Control<QLabel>(nombre)->buddy(), nullptr) << nombre;
    for (const char* clave : {"Autorizar", "Listado"}) {
        QAction* boton = forma->Opciones->findChild<QAction*>(QLatin1String(clave));
        ASSERT_NE(boton, nullptr);
        EXPECT_TRUE(boton->isEnabled()) << clave;
        EXPECT_FALSE(boton->text().isEmpty());
    }
    // The warehouse's locations, none chosen while there are several.
    EXPECT_EQ(Lista("UBICACION")->count(), 2);
    EXPECT_EQ(Lista("UBICACION")->currentIndex(), -1);
    Elige("BODEGA", "B2");
    EXPECT_EQ(Lista("UBICACION")->currentText(), QStringLiteral("C: Rack"));
}

TEST_F(Movimientos, SinDerechosSoloSeConsulta)
{
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_OPE = 0, PERMITE_AUT = 0, PERMITE_IMP = 0"));
    Documento(5, "P");
    Abre();
    for (const char* clave : {"Agregar", "Eliminar", "Modificar", "Autorizar", "Listado"})
        EXPECT_FALSE(forma->Opciones->findChild<QAction*>(QLatin1String(clave))->isEnabled()) << clave;
    Alt('A');
    Alt('Z');
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    EXPECT_EQ(Numero(), QStringLiteral("5"));
}

TEST_F(Movimientos, CadaAceptarGuardaLoIngresadoConElNumeroDelContador)
{
    Abre();
    // A document read before leaves its date in the picker; a new one starts on the server's day.
    auto* fecha = Control<QDateEdit>("FECHA_MOVIMIENTO");
    fecha->setDate(QDate(2001, 1, 1));
    Alt('A');
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_EQ(fecha->date(), QDate::fromString(bd->Valor(QStringLiteral("Select current_date::text")), Qt::ISODate));
    EXPECT_EQ(Control<QLabel>("lblNUMERO_MOVIMIENTO")->text(), QStringLiteral("Sig. Documento :"));
    EXPECT_EQ(Numero(), QStringLiteral("13"));
    EXPECT_EQ(Lista("ESTADO_MOVIMIENTO")->currentText(), QStringLiteral("P: Pendiente"));
    Control<QPlainTextEdit>("OBSERVACION")->setPlainText(QStringLiteral("Inventario inicial"));
    Linea("A", "", "", "");
    QTest::keyClicks(Caja("PRODUCTO"), QStringLiteral("p1"));
    Acepta();
    // The product found gives its inventory unit and the quantity 1.
    EXPECT_EQ(Encabezados(), QStringLiteral("13:P:Inventario inicial"));
    EXPECT_EQ(Lineas(13), QStringLiteral("A/P1/UN=1"));
    EXPECT_EQ(Contador(), QStringLiteral("13"));
    // The form goes on with the same document, read back unmarked, in modify mode.
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    EXPECT_EQ(Numero(), QStringLiteral("13"));
    EXPECT_EQ(Control<QLabel>("lblNUMERO_MOVIMIENTO")->text(), QStringLiteral("Documento :"));
    EXPECT_EQ(Textos_Columna(Detalle(), 1), QStringList({QStringLiteral("P1")}));
    EXPECT_EQ(Textos_Columna(Detalle(), 6), QStringList({QString()}));
    EXPECT_EQ(Documentos_Lista(), QStringLiteral("13=P"));

    // The next line, by its own Aceptar; the first stays as it was.
    Linea("B", "P2", "", "2.5");
    Acepta();
    EXPECT_EQ(Lineas(13), QStringLiteral("A/P1/UN=1 B/P2/UN=2.5"));
    EXPECT_EQ(Encabezados(), QStringLiteral("13:P:Inventario inicial"));
    EXPECT_EQ(Contador(), QStringLiteral("13"));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(Movimientos, OtroUsuarioNumeroAntesYSeGuardaElSiguiente)
{
    Abre();
    Alt('A');
    EXPECT_EQ(Numero(), QStringLiteral("13"));
    bd->Ejecuta(QStringLiteral("UPDATE IN_CORRELATIVO_MOVIMIENTO SET ULTIMO_NUM_MOVIMIENTO = 20"));
    Acepta();
    // Without a line only the header is stored.
    EXPECT_EQ(Encabezados(), QStringLiteral("21:P:Null"));
    EXPECT_EQ(Lineas(21), QString());
    EXPECT_EQ(Numero(), QStringLiteral("21"));
    // A type without a counter shows no preview; its first save starts one.
    Elige("TIPO", "SA");
    Alt('A');
    EXPECT_EQ(Numero(), QString());
    Acepta();
    EXPECT_EQ(Encabezados("SA"), QStringLiteral("1:P:Null"));
    EXPECT_EQ(Numero(), QStringLiteral("1"));
}

TEST_F(Movimientos, ModificaYEliminaMientrasEstaPendiente)
{
    Documento(5, "P");
    Documento(6, "P", "EN", "Segundo");
    Abre();
    Muestra(5);
    Alt('M');
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    EXPECT_EQ(Control<QDateEdit>("FECHA_MOVIMIENTO")->date(), QDate(2026, 3, 5));
    Control<QPlainTextEdit>("OBSERVACION")->setPlainText(QStringLiteral("Cambiado"));
    Acepta();
    EXPECT_EQ(Encabezados(), QStringLiteral("5:P:Cambiado 6:P:Segundo"));
    EXPECT_EQ(Lineas(5), QStringLiteral("A/P1/UN=4"));

    Muestra(6);
    Alt('E');
    EXPECT_EQ(Modo(), QStringLiteral("Eliminando"));
    dialogos.Responde(Boton_No);
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("¿¿¿ Está seguro de eliminar el documento : 6 ???  La eliminación NO TIENE REVERSION y "
                                          "perderá toda la información de los productos !!!")}));
    EXPECT_EQ(Encabezados(), QStringLiteral("5:P:Cambiado 6:P:Segundo"));
    dialogos.Responde(Boton_Si);
    Acepta();
    dialogos.Toma_Textos();
    EXPECT_EQ(Encabezados(), QStringLiteral("5:P:Cambiado"));
    EXPECT_EQ(Lineas(6), QString());
    // The form stays in delete mode on the first document.
    EXPECT_EQ(Modo(), QStringLiteral("Eliminando"));
    EXPECT_EQ(Numero(), QStringLiteral("5"));
    dialogos.Responde(Boton_Si);
    Acepta();
    dialogos.Toma_Textos();
    EXPECT_EQ(Encabezados(), QString());
    // Nothing left: an empty form, and a further Aceptar has nothing to delete.
    EXPECT_EQ(Numero(), QString());
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("No existe documento a eliminar!")}));
}

TEST_F(Movimientos, AutorizadoNoSeModificaNiSeElimina)
{
    Documento(5, "A");
    Documento(6, "P");
    Abre();
    Casilla("Autorizado")->setChecked(true);
    EXPECT_EQ(Documentos_Lista(), QStringLiteral("5=A 6=P"));
    Muestra(5);
    Alt('M');
    Alt('E');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("El movimiento que desea modificar ya está autorizado, IMPOSIBLE EFECTUAR LA OPERACION"),
                           QStringLiteral("El movimiento que desea eliminar ya está autorizado, IMPOSIBLE EFECTUAR LA OPERACION")}));
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    // Moving onto it while modifying another switches to query mode with a notice.
    Muestra(6);
    Alt('M');
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    Opcion("Primero");
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("Se detectó que este movimiento ya está autorizado, solo puede consultar el registro")}));
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    EXPECT_EQ(Encabezados(), QStringLiteral("5:A:Guardado 6:P:Guardado"));
}

// An operator without the authoriser's right changes and deletes only the pending movements he
// created; an authoriser every one of the company's.
TEST_F(Movimientos, ElOperadorSoloCambiaLosPendientesQueCreo)
{
    Regla_Creador regla;
    regla.guarda = [this](const std::vector<bool>& propios) {
        bd->Ejecuta(QStringLiteral("DELETE FROM IN_MOVIMIENTO_DET; DELETE FROM IN_MOVIMIENTO_ENC;"));
        for (std::size_t i = 0; i < propios.size(); ++i) {
            const int numero = 5 + static_cast<int>(i);
            Documento(numero, "P", "EN", i == 0 ? "Guardado" : "Segundo");
            bd->Ejecuta(QStringLiteral("UPDATE IN_MOVIMIENTO_ENC SET USUARIO_CREACION = %1 WHERE NUMERO_MOVIMIENTO = %2")
                            .arg(Creador_Caso(*bd, propios[i]))
                            .arg(numero));
        }
    };
    regla.abre = [this]() -> FormaCatalogo* {
        Abre();
        Muestra(5);
        return forma;
    };
    regla.cambia = [this] { Control<QPlainTextEdit>("OBSERVACION")->setPlainText(QStringLiteral("Cambiado")); };
    regla.guardado = [this]() -> QString { return Encabezados() + QLatin1Char('|') + Lineas(5) + QLatin1Char('|') + Lineas(6); };
    regla.antes = QStringLiteral("5:P:Guardado|A/P1/UN=4|");
    regla.cambiado = QStringLiteral("5:P:Cambiado|A/P1/UN=4|");
    regla.eliminado = QStringLiteral("||");
    regla.ambos = QStringLiteral("5:P:Guardado 6:P:Segundo|A/P1/UN=4|A/P1/UN=4");
    regla.rechazo = QStringLiteral("El movimiento que desea %1 fue creado por otro usuario, IMPOSIBLE EFECTUAR LA OPERACION");
    regla.aviso = QStringLiteral("Se detectó que este movimiento fue creado por otro usuario, solo puede consultar el registro");
    Prueba_Regla_Creador(*bd, dialogos, regla);
}

TEST_F(Movimientos, AutorizarPosteaUnaVezEImprime)
{
    Documento(5, "P");
    Abre();
    dialogos.Responde(Boton_No);
    Alt('Z');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("Está seguro de autorizar el movimiento: 5?  Esta operación NO TIENE REVERSION.")}));
    EXPECT_EQ(Encabezados(), QStringLiteral("5:P:Guardado"));
    dialogos.Responde(Boton_Si);
    Alt('Z');
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_EQ(Encabezados(), QStringLiteral("5:A:Guardado"));
    EXPECT_EQ(Existencia(), QStringLiteral("A=4"));
    // Printed at once, and counted.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT CORR_IMPRESION FROM IN_MOVIMIENTO_ENC WHERE NUMERO_MOVIMIENTO = 5")), QStringLiteral("1"));
    EXPECT_TRUE(QFile::exists(carpeta.filePath(QStringLiteral("impreso.pdf"))));
    // Only pending documents are listed: the authorised one left the list.
    EXPECT_EQ(Documentos_Lista(), QString());
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));

    // A second authorisation is refused by the database and posts nothing.
    Casilla("Autorizado")->setChecked(true);
    EXPECT_EQ(Documentos_Lista(), QStringLiteral("5=A"));
    dialogos.Responde(Boton_Si);
    Alt('Z');
    const QStringList textos = dialogos.Toma_Textos();
    ASSERT_FALSE(textos.isEmpty());
    EXPECT_EQ(textos.last(), QStringLiteral("No se pudo autorizar el documento: 5"));
    EXPECT_EQ(Existencia(), QStringLiteral("A=4"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT CORR_IMPRESION FROM IN_MOVIMIENTO_ENC WHERE NUMERO_MOVIMIENTO = 5")), QStringLiteral("1"));
}

TEST_F(Movimientos, ListaVaciaAvisaEnCadaOpcion)
{
    Abre();
    struct Caso {
        char letra;
        const char* aviso;
    };
    for (const Caso& c : {Caso{'E', "No existen registros para eliminar"}, Caso{'M', "No existen registros para modificar"},
                          Caso{'Z', "No existen registros para autorizar"}, Caso{'D', "No existen registros para imprimir"}}) {
        Alt(c.letra);
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QString::fromUtf8(c.aviso)})) << c.letra;
    }
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
}

TEST_F(Movimientos, FiltrosDeEstadoYFechaContable)
{
    Documento(5, "A");
    Documento(6, "P", "EN", "Pendiente");
    Documento(7, "P", "SA");
    Abre();
    struct Caso {
        bool pendientes, autorizados;
        const char* lista;
    };
    for (const Caso& c : {Caso{true, false, "6=P"}, Caso{true, true, "5=A 6=P"}, Caso{false, true, "5=A"}, Caso{false, false, ""}}) {
        Casilla("Pendiente")->setChecked(c.pendientes);
        Casilla("Autorizado")->setChecked(c.autorizados);
        EXPECT_EQ(Documentos_Lista(), QLatin1String(c.lista)) << c.pendientes << c.autorizados;
    }
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    EXPECT_EQ(Numero(), QString());
    Casilla("Pendiente")->setChecked(true);
    Elige("TIPO", "SA");
    EXPECT_EQ(Documentos_Lista(), QStringLiteral("7=P"));
    // The choices come back when the form opens again.
    forma->close();
    QApplication::processEvents();
    bd->Ejecuta(QStringLiteral("UPDATE IN_PARAMETRO SET INFORMACION_CONTABLE = 'S'"));
    Abre();
    EXPECT_EQ(Lista("TIPO")->currentText(), QStringLiteral("SA: Salida"));
    Elige("TIPO", "EN");
    EXPECT_EQ(Documentos_Lista(), QStringLiteral("6=P"));
    // With accounting dates the list carries their column, and the remark moves one place.
    EXPECT_EQ(forma->Registros->headerItem()->text(2), QStringLiteral("F.Contabilidad"));
    EXPECT_TRUE(Control<QDateEdit>("FECHA_CONTABILIDAD")->isVisible());
    Muestra(6);
    EXPECT_EQ(Control<QPlainTextEdit>("OBSERVACION")->toPlainText(), QStringLiteral("Pendiente"));
    EXPECT_EQ(Control<QDateEdit>("FECHA_CONTABILIDAD")->date(), QDate(2026, 3, 31));
    Alt('M');
    Control<QDateEdit>("FECHA_CONTABILIDAD")->setDate(QDate(2026, 4, 1));
    Acepta();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT FECHA_CONTABILIDAD FROM IN_MOVIMIENTO_ENC WHERE NUMERO_MOVIMIENTO = 6")),
              QStringLiteral("2026-04-01"));
}

// Each right alone does through the form what it is for: the operator registers a movement with
// its line (and, his right taken away, the same change is refused by the server in Spanish and
// leaves it as it was); the authoriser authorises one another user left pending; the printer
// reprints one, each copy counted.
TEST_F(Movimientos, CadaDerechoSoloHaceLoSuyoEnLaForma)
{
    EXPECT_EQ(Deja_Solo_Derecho(*bd, bd->Usuario(), QStringLiteral("OPE")), QStringLiteral("ope usuario"));
    Abre();
    Alt('A');
    Control<QPlainTextEdit>("OBSERVACION")->setPlainText(QStringLiteral("Del operador"));
    Linea("A", "P1", "UN", "3");
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Encabezados(), QStringLiteral("13:P:Del operador"));
    EXPECT_EQ(Lineas(13), QStringLiteral("A/P1/UN=3"));
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    EXPECT_EQ(Deja_Solo_Derecho(*bd, bd->Usuario(), QString()), QStringLiteral("usuario"));
    Control<QPlainTextEdit>("OBSERVACION")->setPlainText(QStringLiteral("Sin derecho"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("Usted no posee acceso para operar documentos de inventario")}));
    EXPECT_EQ(Encabezados(), QStringLiteral("13:P:Del operador"));
    forma->close();

    Documento(5, "P");
    EXPECT_EQ(Deja_Solo_Derecho(*bd, bd->Usuario(), QStringLiteral("AUT")), QStringLiteral("aut usuario"));
    Abre();
    Muestra(5);
    dialogos.Responde(Boton_Si);
    Alt('Z');
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_EQ(Encabezados(), QStringLiteral("5:A:Guardado 13:P:Del operador"));
    EXPECT_EQ(Existencia(), QStringLiteral("A=4"));
    forma->close();

    EXPECT_EQ(Deja_Solo_Derecho(*bd, bd->Usuario(), QStringLiteral("IMP")), QStringLiteral("imp usuario"));
    const QString copias = QStringLiteral("SELECT CORR_IMPRESION FROM IN_MOVIMIENTO_ENC WHERE NUMERO_MOVIMIENTO = 13");
    EXPECT_EQ(bd->Valor(copias), QString());
    Abre();
    Muestra(13);
    dialogos.Guion([](QDialog& d) { d.reject(); });
    Alt('D');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(bd->Valor(copias), QStringLiteral("1"));
}

}  // namespace
