// The transfer sent between warehouses: the origin warehouses of the branch and every destination,
// the list by state, lines entered and merged by product, unit and origin location and saved with
// the transfer at each Aceptar, changes and deletion while pending, the exit that takes the goods
// into transit once and prints its movement, and the rights behind every button.
#include "frame/ui/Teclas.h"
#include "inventory/tests/MenuPrueba.h"
#include "inventory/tests/PruebaTraslado.h"
#include "tests/support/DerechoUnico.h"
#include "tests/support/ImpresionPrueba.h"
#include "tests/support/ReglaCreador.h"
#include "tests/support/VentanasHijas.h"

#include <QFile>
#include <QMdiArea>

using KVL_IN::frmMenu_IN;

namespace {

using Traslados = PruebaTraslado;

QStringList Elementos(QComboBox* combo)
{
    QStringList r;
    for (int i = 0; i < combo->count(); ++i) r << combo->itemText(i);
    r.sort();
    return r;
}

TEST_F(Traslados, AbreConBodegasDeLaSucursalYCualquierDestino)
{
    Abre();
    EXPECT_EQ(forma->windowTitle(), Seccion);
    Comprueba_Detalle_Cabe({Detalle(), Caja("PRODUCTO"), Caja("CANTIDAD"), Lista("UBICA_DESTINO"), Lista("BODEGA_DESTINO")});
    // The active warehouses of the branch deliver; any warehouse of the company receives.
    EXPECT_EQ(Elementos(Lista("BODEGA")), QStringList({QStringLiteral("B1: Principal"), QStringLiteral("B2: Almacén")}));
    EXPECT_EQ(Elementos(Lista("BODEGA_DESTINO")), QStringList({QStringLiteral("B1: Principal"), QStringLiteral("B2: Almacén"),
                                                              QStringLiteral("B3: Norte"), QStringLiteral("B4: Cerrada")}));
    EXPECT_EQ(Elementos(Lista("ESTADO_TRASLADO")),
              QStringList({QStringLiteral("C: Recepción completa"), QStringLiteral("P: Pendiente"), QStringLiteral("S: Salida generada"),
                           QStringLiteral("X: Cancelado")}));
    // The active locations of the origin, none chosen while there are several.
    EXPECT_EQ(Elementos(Lista("UBICACION")), QStringList({QStringLiteral("A: Pasillo A"), QStringLiteral("B: Pasillo B")}));
    EXPECT_EQ(Lista("UBICACION")->currentIndex(), -1);
    struct Caja_Estado {
        const char* nombre;
        const char* titulo;
        const char* ayuda;
        bool marcada;
    };
    for (const Caja_Estado& c : {Caja_Estado{"Pendiente", "Pendientes", "No enviados", true},
                                 Caja_Estado{"Salida", "Salidas", "Enviados y recepción parcial", false},
                                 Caja_Estado{"Completo", "Completos", "Recepción total", false},
                                 Caja_Estado{"Cancelado", "Anulados", "Traslados no completados", false}}) {
        ASSERT_NE(Casilla(c.nombre), nullptr) << c.nombre;
        EXPECT_EQ(Casilla(c.nombre)->text(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(Casilla(c.nombre)->toolTip(), QString::fromUtf8(c.ayuda));
        EXPECT_EQ(Casilla(c.nombre)->isChecked(), c.marcada) << c.nombre;
        EXPECT_TRUE(Casilla(c.nombre)->isVisible()) << c.nombre;
    }
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    Comprueba_Etiquetas({{"BODEGA_DESTINO", "Bodega destino :"}, {"UBICACION", "Ubicación que ENTREGA:"},
                         {"UBICA_DESTINO", "Ubicación que RECIBE:"}, {"NUMERO_TRASLADO", "Documento :"},
                         {"FECHA_TRASLADO", "Fecha transacción :"}, {"OBSERVACION_TRASLADO", "Observaciones :"},
                         {"ESTADO_TRASLADO", "Estado :"}, {"PRODUCTO", "Producto a incluir en movimiento :"}});
    EXPECT_EQ(forma->Opciones->findChild<QAction*>(QStringLiteral("Autorizar"))->text(), QStringLiteral("Autori&za"));
    // The line's four buttons are all in sight, none in an overflow menu.
    auto* conprod = Control<QToolBar>("CONPROD");
    ASSERT_EQ(conprod->actions().size(), 4);
    for (QAction* boton : conprod->actions())
        EXPECT_TRUE(conprod->widgetForAction(boton)->isVisible()) << Clave_Boton(boton).toStdString();
    // The product enquiry is always at hand; the capture file waits for a transfer being added
    // or modified.
    EXPECT_TRUE(Control<QToolBar>("CONPROD")->findChild<QAction*>(QStringLiteral("Producto"))->isEnabled());
    for (const char* clave : {"exportar", "importar"}) {
        QAction* boton = Control<QToolBar>("CONPROD")->findChild<QAction*>(QLatin1String(clave));
        ASSERT_NE(boton, nullptr) << clave;
        EXPECT_FALSE(boton->isEnabled()) << clave;
    }
    // The destination's only active location is chosen with it.
    Elige("BODEGA_DESTINO", "B2");
    EXPECT_EQ(Lista("UBICA_DESTINO")->currentText(), QStringLiteral("C: Rack"));
    Elige("BODEGA", "B2");
    EXPECT_EQ(Lista("UBICACION")->currentText(), QStringLiteral("C: Rack"));
}

// Which buttons each right opens; a closed button does nothing by its Alt key either.
struct Derechos {
    int ope, aut, imp;
};
class DerechosTraslado : public PruebaTraslado, public ::testing::WithParamInterface<Derechos> {};

TEST_P(DerechosTraslado, CadaBotonSigueSuDerecho)
{
    const Derechos p = GetParam();
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_OPE = %1, PERMITE_AUT = %2, PERMITE_IMP = %3")
                    .arg(p.ope)
                    .arg(p.aut)
                    .arg(p.imp));
    Traslado(1);
    Abre();
    struct Boton {
        const char* clave;
        bool habilitado;
    };
    for (const Boton& b : {Boton{"Agregar", p.ope != 0}, Boton{"Eliminar", p.ope != 0}, Boton{"Modificar", p.ope != 0},
                           Boton{"Autorizar", p.aut != 0}, Boton{"Listado", p.imp != 0}, Boton{"Consultar", true},
                           Boton{"Primero", true}})
        EXPECT_EQ(forma->Opciones->findChild<QAction*>(QLatin1String(b.clave))->isEnabled(), b.habilitado) << b.clave;
    for (char letra : {'A', 'E', 'M', 'Z', 'D'}) {
        if ((letra == 'Z' && p.aut) || (letra == 'D' && p.imp) || (letra != 'Z' && letra != 'D' && p.ope)) continue;
        Alt(letra);
        EXPECT_EQ(Modo(), QStringLiteral("Consultando")) << letra;
    }
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Encabezados(), QStringLiteral("1:B2:P:Guardado"));
}

INSTANTIATE_TEST_SUITE_P(Traslados, DerechosTraslado,
                         ::testing::Values(Derechos{0, 0, 0}, Derechos{1, 0, 0}, Derechos{0, 1, 0}, Derechos{0, 0, 1}));

TEST_F(Traslados, LineasSeJuntanPorProductoUnidadYOrigenYSeGuardanConElTraslado)
{
    bd->Ejecuta(QStringLiteral("UPDATE IN_BODEGA SET ULTIMO_TRASLADO = 6 WHERE CODIGO_BODEGA = 'B1'"));
    Abre();
    Alt('A');
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_EQ(Control<QLabel>("lblNUMERO_TRASLADO")->text(), QStringLiteral("Sig. Documento :"));
    EXPECT_EQ(Numero(), QStringLiteral("7"));
    EXPECT_TRUE(Lista("BODEGA_DESTINO")->isEnabled());
    Elige("BODEGA_DESTINO", "B2");
    Control<QPlainTextEdit>("OBSERVACION_TRASLADO")->setPlainText(QStringLiteral("Para la tienda"));
    // A scanned product alone: the unit of its exit use and one piece.
    Linea("A", "", "", "", "");
    QTest::keyClicks(Caja("PRODUCTO"), QStringLiteral("p1"));
    Acepta();
    EXPECT_EQ(Encabezados(), QStringLiteral("7:B2:P:Para la tienda"));
    EXPECT_EQ(Lineas(7), QStringLiteral("A/P1/UN=1>C"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT ULTIMO_TRASLADO FROM IN_BODEGA WHERE CODIGO_BODEGA = 'B1'")), QStringLiteral("7"));
    // The form goes on with the same transfer, in modify mode; the destination is fixed now.
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    EXPECT_EQ(Numero(), QStringLiteral("7"));
    EXPECT_FALSE(Lista("BODEGA_DESTINO")->isEnabled());
    EXPECT_EQ(Lista("ESTADO_TRASLADO")->currentText(), QStringLiteral("P: Pendiente"));
    EXPECT_EQ(Documentos_Lista(), QStringLiteral("7=P"));
    // The receiving location chosen before the save is chosen again.
    EXPECT_EQ(Lista("UBICA_DESTINO")->currentText(), QStringLiteral("C: Rack"));

    // The same product, unit and origin adds up; another origin or unit is a line of its own.
    Linea("A", "", "P1", "UN", "4");
    Acepta();
    Linea("B", "", "P1", "UN", "2");
    Acepta();
    Linea("A", "", "P1", "CJ", "1");
    Acepta();
    EXPECT_EQ(Lineas(7), QStringLiteral("A/P1/CJ=1>C A/P1/UN=5>C B/P1/UN=2>C"));
    EXPECT_EQ(Detalle()->MaxRows(), 3);
    EXPECT_EQ(Textos_Columna(Detalle(), 8), QStringList({QString(), QString(), QString()}));
    // The location boxes keep the keypad's digits for their own codes.
    Lista("UBICA_DESTINO")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_7, Qt::KeypadModifier);
    EXPECT_EQ(Caja("CANTIDAD")->text(), QString());
    Lista("UBICA_DESTINO")->setCurrentIndex(0);
    // The keypad corrects the quantity of the line entered last.
    Control<QPlainTextEdit>("OBSERVACION_TRASLADO")->setFocus();
    QTest::keyClick(Control<QPlainTextEdit>("OBSERVACION_TRASLADO"), Qt::Key_3, Qt::KeypadModifier);
    EXPECT_EQ(Caja("CANTIDAD")->text(), QStringLiteral("3"));
    Acepta();
    EXPECT_EQ(Lineas(7), QStringLiteral("A/P1/CJ=3>C A/P1/UN=5>C B/P1/UN=2>C"));
    EXPECT_EQ(Encabezados(), QStringLiteral("7:B2:P:Para la tienda"));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());

    // Reading a transfer back leaves the receiving location unchosen.
    Opcion("Consultar");
    Muestra(7);
    EXPECT_EQ(Lista("UBICA_DESTINO")->currentIndex(), -1);
    EXPECT_EQ(Lista("BODEGA_DESTINO")->currentText(), QStringLiteral("B2: Almacén"));
    EXPECT_EQ(Control<QPlainTextEdit>("OBSERVACION_TRASLADO")->toPlainText(), QStringLiteral("Para la tienda"));
    // A new transfer starts with the remark of the one shown; same origin and destination allowed.
    Alt('A');
    EXPECT_EQ(Numero(), QStringLiteral("8"));
    EXPECT_EQ(Control<QPlainTextEdit>("OBSERVACION_TRASLADO")->toPlainText(), QStringLiteral("Para la tienda"));
    Elige("BODEGA_DESTINO", "B1");
    Linea("A", "B", "P2", "", "2.5");
    Acepta();
    EXPECT_EQ(Lineas(8), QStringLiteral("A/P2/UN=2.5>B"));
    EXPECT_EQ(Encabezados(), QStringLiteral("7:B2:P:Para la tienda 8:B1:P:Para la tienda"));
}

TEST_F(Traslados, ArchivoDeCapturaPideGuardarElTrasladoNuevo)
{
    Abre();
    Alt('A');
    EXPECT_TRUE(Control<QToolBar>("CONPROD")->findChild<QAction*>(QStringLiteral("exportar"))->isEnabled());
    const QString huella = bd->Huella();
    // A new transfer is saved first: No leaves it as it was; Yes without a destination cannot save it.
    dialogos.Responde(Boton_No);
    Alt('3');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("Se detectó que no ha grabado el traslado, para exportar tienen que grabar la información, "
                                          "desea hacerlo ahora?")}));
    dialogos.Responde(Boton_Si);
    Alt('4');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("Se detectó que no ha grabado el traslado, para importar tienen que grabar la información, "
                                          "desea hacerlo ahora?"),
                           QStringLiteral("Se detecto que NO logró grabar la información, ingrese todos los valores y vuelva a "
                                          "intentar")}));
    EXPECT_EQ(bd->Huella(), huella);
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
}

TEST_F(Traslados, LoQueFaltaOSobraNoGuardaNada)
{
    Abre();
    Alt('A');
    const QString huella = bd->Huella();
    // No destination warehouse: the save stops there.
    Linea("A", "", "P1", "UN", "1");
    Acepta();
    EXPECT_EQ(Control<QComboBox>("BODEGA_DESTINO"), QApplication::focusWidget());
    EXPECT_EQ(bd->Huella(), huella);
    Elige("BODEGA_DESTINO", "B3");
    // A quantity alone before any product was entered.
    Caja("PRODUCTO")->clear();
    Caja("UM")->clear();
    Linea("", "", "", "", "4");
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("Indique el producto a trabajar")}));
    Caja("CANTIDAD")->clear();
    // A product not found, a receiving location that is none of the destination's: each stops.
    Linea("A", "D", "NADA", "", "1");
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("No se puede encontrar el producto relacionado a: NADA, INGRESE OTRO CODIGO.")}));
    // The goods leave a location of the transfer's own warehouse only.
    for (const char* origen_destino : {"A|C", "C|D", "Z|D"}) {
        const QStringList partes = QString::fromLatin1(origen_destino).split(QLatin1Char('|'));
        Lista("UBICACION")->setEditText(partes[0]);
        Lista("UBICA_DESTINO")->setEditText(partes[1]);
        Entrada("P1", "UN", "1");
        Acepta();
        EXPECT_EQ(dialogos.Toma_Textos(),
                  QStringList({QStringLiteral("Se detectó que ha ingresado un valor que no existe en la lista, por favor seleccione "
                                              "uno válido.")}))
            << origen_destino;
    }
    EXPECT_EQ(bd->Huella(), huella);
    EXPECT_EQ(Detalle()->MaxRows(), 0);
    // Letters typed into the quantity never reach it; a comma is the decimal point.
    Linea("A", "D", "P2", "UN", "");
    Caja("PRODUCTO")->setFocus();
    Caja("CANTIDAD")->setFocus();
    Caja("CANTIDAD")->clear();
    QTest::keyClicks(Caja("CANTIDAD"), QStringLiteral("1x2,755"));
    EXPECT_EQ(Caja("CANTIDAD")->text(), QStringLiteral("12.75"));
    // A decimal past the unit's is refused aloud.
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("Este valor admite como máximo 2 decimales")}));
    // A unit the product lacks is refused by the database: the header and its number go too.
    Caja("UM")->setText(QStringLiteral("CJ"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("El producto P2 no tiene la unidad de medida CJ")}));
    EXPECT_EQ(Encabezados(), QString());
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT ULTIMO_TRASLADO FROM IN_BODEGA WHERE CODIGO_BODEGA = 'B1'")), QStringLiteral("0"));
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_EQ(Textos_Columna(Detalle(), 8), QStringList({QStringLiteral("*")}));
    EXPECT_EQ(Detalle()->Celda_Texto(4, 1), QStringLiteral("12.75"));
    // The refused line is dropped without a question (nothing stored yet) and a good one saves.
    Pulsa_Celda(Detalle(), 1, 1);
    QTest::keyClick(Detalle(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(Detalle()->MaxRows(), 0);
    Linea("A", "D", "P2", "UN", "12.75");
    Acepta();
    EXPECT_EQ(Encabezados(), QStringLiteral("1:B3:P:Null"));
    EXPECT_EQ(Lineas(1), QStringLiteral("A/P2/UN=12.75>D"));
}

TEST_F(Traslados, EnterEnLasObservacionesGuardaElTraslado)
{
    Abre();
    Elige("BODEGA", "B1");
    Alt('A');
    Elige("BODEGA_DESTINO", "B2");
    // Enter in the remark saves, as anywhere else in the form, and breaks no line.
    auto* observacion = Control<QPlainTextEdit>("OBSERVACION_TRASLADO");
    observacion->setFocus();
    observacion->clear();
    QTest::keyClicks(observacion, QStringLiteral("Urgente"));
    QTest::keyClick(observacion, Qt::Key_Return);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Encabezados(), QStringLiteral("1:B2:P:Urgente"));
    EXPECT_EQ(Lineas(1), QString());
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
}

TEST_F(Traslados, ModificaYEliminaMientrasEstaPendiente)
{
    Traslado(1);
    Traslado(2, "Segundo");
    bd->Ejecuta(QStringLiteral("SELECT abc_IN_TRASLADO_BODEGA_DET('E01', 'B1', 1, 'B', 'P1', 'UN', 3, 'C')"));
    Abre();
    Muestra(1);
    Alt('M');
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    EXPECT_EQ(Control<QDateEdit>("FECHA_TRASLADO")->date(), QDate(2026, 3, 5));
    EXPECT_FALSE(Lista("BODEGA_DESTINO")->isEnabled());
    Control<QDateEdit>("FECHA_TRASLADO")->setDate(QDate(2026, 3, 6));
    Control<QPlainTextEdit>("OBSERVACION_TRASLADO")->setPlainText(QStringLiteral("Cambiado"));
    // A quantity changed in the grid is written at the next save.
    ASSERT_EQ(Detalle()->MaxRows(), 2);
    const int fila_b = Detalle()->Celda_Texto(5, 1) == QLatin1String("B") ? 1 : 2;
    Escribe_Celda(Detalle(), 4, fila_b, QStringLiteral("6"));
    Acepta();
    EXPECT_EQ(Encabezados(), QStringLiteral("1:B2:P:Cambiado 2:B2:P:Segundo"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT FECHA_TRASLADO FROM IN_TRASLADO_BODEGA_ENC WHERE NUMERO_TRASLADO = 1")),
              QStringLiteral("2026-03-06"));
    EXPECT_EQ(Lineas(1), QStringLiteral("A/P1/UN=4>C B/P1/UN=6>C"));
    // Shift+Del asks, then deletes the line at once.
    const int fila_a = Detalle()->Celda_Texto(5, 1) == QLatin1String("A") ? 1 : 2;
    Pulsa_Celda(Detalle(), 1, fila_a);
    dialogos.Responde(Boton_Si);
    QTest::keyClick(Detalle(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("Está seguro de eliminar el producto: P1?")}));
    EXPECT_EQ(Lineas(1), QStringLiteral("B/P1/UN=6>C"));

    Muestra(2);
    Alt('E');
    EXPECT_EQ(Modo(), QStringLiteral("Eliminando"));
    dialogos.Responde(Boton_No);
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("¿¿¿ Está seguro de eliminar el documento : 2 ???  La eliminación NO TIENE REVERSION y "
                                          "perderá toda la información de los productos !!!")}));
    EXPECT_EQ(Lineas(2), QStringLiteral("A/P1/UN=4>C"));
    dialogos.Responde(Boton_Si);
    Acepta();
    dialogos.Toma_Textos();
    EXPECT_EQ(Encabezados(), QStringLiteral("1:B2:P:Cambiado"));
    EXPECT_EQ(Lineas(2), QString());
    EXPECT_EQ(Modo(), QStringLiteral("Eliminando"));
    EXPECT_EQ(Numero(), QStringLiteral("1"));
}

// An operator without the authoriser's right changes and deletes only the pending transfers he
// created; an authoriser every one of the company's.
TEST_F(Traslados, ElOperadorSoloCambiaLosPendientesQueCreo)
{
    Regla_Creador regla;
    regla.guarda = [this](const std::vector<bool>& propios) {
        bd->Ejecuta(QStringLiteral("DELETE FROM IN_TRASLADO_BODEGA_DET; DELETE FROM IN_TRASLADO_BODEGA_ENC;"));
        for (std::size_t i = 0; i < propios.size(); ++i) {
            const int numero = 1 + static_cast<int>(i);
            Traslado(numero, i == 0 ? "Guardado" : "Segundo");
            bd->Ejecuta(QStringLiteral("UPDATE IN_TRASLADO_BODEGA_ENC SET USUARIO_CREACION = %1 WHERE NUMERO_TRASLADO = %2")
                            .arg(Creador_Caso(*bd, propios[i]))
                            .arg(numero));
        }
    };
    regla.abre = [this]() -> FormaCatalogo* {
        Abre();
        Muestra(1);
        return forma;
    };
    regla.cambia = [this] { Control<QPlainTextEdit>("OBSERVACION_TRASLADO")->setPlainText(QStringLiteral("Cambiado")); };
    regla.guardado = [this]() -> QString { return Encabezados() + QLatin1Char('|') + Lineas(1) + QLatin1Char('|') + Lineas(2); };
    regla.antes = QStringLiteral("1:B2:P:Guardado|A/P1/UN=4>C|");
    regla.cambiado = QStringLiteral("1:B2:P:Cambiado|A/P1/UN=4>C|");
    regla.eliminado = QStringLiteral("||");
    regla.ambos = QStringLiteral("1:B2:P:Guardado 2:B2:P:Segundo|A/P1/UN=4>C|A/P1/UN=4>C");
    regla.rechazo = QStringLiteral("El traslado que desea %1 fue creado por otro usuario, IMPOSIBLE EFECTUAR LA OPERACION");
    regla.aviso = QStringLiteral("Se detectó que este traslado fue creado por otro usuario, solo puede consultar el registro");
    Prueba_Regla_Creador(*bd, dialogos, regla);
}

TEST_F(Traslados, SalidaLlevaAlTransitoUnaVezEImprime)
{
    Traslado(1);
    // The destination printed with the exit keeps its apostrophe.
    bd->Ejecuta(QStringLiteral("UPDATE IN_BODEGA SET DESCRIPCION_BODEGA = 'Almacén d''Oro' WHERE CODIGO_BODEGA = 'B2'"));
    Abre();
    // A pending transfer has no exit to print.
    Alt('D');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("Se detectó que el traslado entre bodegas: 1, no tienen movimiento de salida asociado. SOLO "
                                          "PUEDE REIMPRIMIR TRASLADOS QUE NO ESTAN PENDIENTES")}));
    EXPECT_FALSE(Control<QToolBar>("CONPROD")->findChild<QAction*>(QStringLiteral("Movimiento"))->isEnabled());
    dialogos.Responde(Boton_No);
    Alt('Z');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("Está seguro de autorizar la salida del traslado: 1?")}));
    EXPECT_EQ(Encabezados(), QStringLiteral("1:B2:P:Guardado"));
    dialogos.Responde(Boton_Si);
    Alt('Z');
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_EQ(Encabezados(), QStringLiteral("1:B2:S:Guardado"));
    // The exit is a movement of the transfer's own warehouse, of the exit type the parameters name.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(rtrim(BODEGA_MOVIMIENTO) || '/' || rtrim(CODIGO_TIPO_MOVIMIENTO) || '/' || "
                                       "ENTRADA_SALIDA, ' ') FROM IN_TRASLADO_BODEGA_MOV")),
              QStringLiteral("B1/ST/S"));
    // The goods left A and wait in transit at the receiving location.
    EXPECT_EQ(Existencia(), QStringLiteral("B1/A=96+0 B1/B=10+0 B2/C=0+4"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT TRANSITO_PRODUCTO::float8 FROM IN_PRODUCTO_EXISTENCIA WHERE CODIGO_PRODUCTO = 'P1'")),
              QStringLiteral("4"));
    // Its exit movement was printed at once, and counted.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT m.CORR_IMPRESION FROM IN_TRASLADO_BODEGA_MOV t JOIN IN_MOVIMIENTO_ENC m "
                                       "ON m.CODIGO_BODEGA = t.BODEGA_MOVIMIENTO AND m.CODIGO_TIPO_MOVIMIENTO = t.CODIGO_TIPO_MOVIMIENTO "
                                       "AND m.NUMERO_MOVIMIENTO = t.NUMERO_MOVIMIENTO WHERE t.ENTRADA_SALIDA = 'S'")),
              QStringLiteral("1"));
    EXPECT_TRUE(QFile::exists(Pdf()));
    EXPECT_EQ(Linea_Texto(Control_Reporte_Programa().Texto(), QStringLiteral("Origen/Destino:")),
              QStringLiteral("Origen/Destino: B2: Almacén d'Oro"));
    // Only pending transfers are listed: the sent one left the list.
    EXPECT_EQ(Documentos_Lista(), QString());
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));

    // Listed again, it can neither be sent again nor changed; its exit prints as a preview.
    Casilla("Salida")->setChecked(true);
    EXPECT_EQ(Documentos_Lista(), QStringLiteral("1=S"));
    EXPECT_EQ(Lista("ESTADO_TRASLADO")->currentText(), QStringLiteral("S: Salida generada"));
    EXPECT_TRUE(Control<QToolBar>("CONPROD")->findChild<QAction*>(QStringLiteral("Movimiento"))->isEnabled());
    EXPECT_FALSE(Control<QLabel>("FECHA_SALIDA")->text().isEmpty());
    EXPECT_EQ(Control<QLabel>("USUARIO_SALIDA")->text(), bd->Usuario());
    for (char letra : {'Z', 'M', 'E'}) Alt(letra);
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("El traslado seleccionado ya se ha autorizado, IMPOSIBLE EFECTUAR LA OPERACION"),
                           QStringLiteral("El traslado que desea modificar ya está autorizado, IMPOSIBLE EFECTUAR LA OPERACION"),
                           QStringLiteral("El traslado que desea eliminar ya está autorizado, IMPOSIBLE EFECTUAR LA OPERACION")}));
    const QString vista = carpeta.filePath(QStringLiteral("vista.pdf"));
    Vista_Previa_PDF(dialogos, vista);
    Alt('D');
    EXPECT_TRUE(QFile::exists(vista));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT max(CORR_IMPRESION) FROM IN_MOVIMIENTO_ENC WHERE CODIGO_TIPO_MOVIMIENTO = 'ST'")),
              QStringLiteral("2"));
    EXPECT_EQ(Existencia(), QStringLiteral("B1/A=96+0 B1/B=10+0 B2/C=0+4"));
    // Its one movement opens at once in the movement enquiry.
    Alt('2');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Cierra_Consulta_Movimiento(), QStringLiteral("1"));
}

TEST_F(Traslados, SalidaRechazadaNoMueveNada)
{
    Traslado(1);
    Traslado(2);
    // More than the origin holds; and a transfer another user sent while this list was read.
    bd->Ejecuta(QStringLiteral("SELECT abc_IN_TRASLADO_BODEGA_DET('E01', 'B1', 1, 'B', 'P1', 'CJ', 1, 'C')"));
    Abre();
    bd->Ejecuta(QStringLiteral("SELECT IN_Traslado_Aut_Salida('E01', 'B1', 2)"));
    const QString antes = Existencia();
    for (int numero : {1, 2}) {
        Muestra(numero);
        dialogos.Responde(Boton_Si);
        Alt('Z');
        const QStringList textos = dialogos.Toma_Textos();
        ASSERT_EQ(textos.size(), 3) << numero;
        EXPECT_EQ(textos.last(), QStringLiteral("No se pudo autorizar el documento: %1").arg(numero));
        EXPECT_TRUE(textos.at(1).startsWith(numero == 1 ? QStringLiteral("No hay existencia suficiente")
                                                        : QStringLiteral("El traslado 2 ya se ha autorizado")))
            << textos.at(1).toStdString();
    }
    EXPECT_EQ(Existencia(), antes);
    EXPECT_EQ(Encabezados(), QStringLiteral("1:B2:P:Guardado 2:B2:S:Guardado"));
}

TEST_F(Traslados, EstadosFiltranLaListaYVuelvenAlAbrir)
{
    Traslado(1);
    Traslado(2);
    Traslado(3);
    bd->Ejecuta(QStringLiteral("SELECT IN_Traslado_Aut_Salida('E01', 'B1', 2); SELECT IN_Traslado_Aut_Salida('E01', 'B1', 3);"
                               "SELECT * FROM IN_Traslado_Aut_Entrada(p_codigo_empresa => 'E01', p_codigo_bodega => 'B1', "
                               "p_numero_traslado => 3, p_f_recepcion => DATE '2026-03-10', p_f_contabilidad => Null, "
                               "p_cancelacion => 1, p_valor_motivo => 'DAN', p_obs_cancelacion => 'Caja rota')"));
    Abre();
    struct Caso {
        bool pendientes, salidas, completos, anulados;
        const char* lista;
    };
    for (const Caso& c : {Caso{true, false, false, false, "1=P"}, Caso{true, true, false, false, "1=P 2=S"},
                          Caso{false, false, false, true, "3=X"}, Caso{false, false, true, false, ""},
                          Caso{false, false, false, false, ""}}) {
        Casilla("Pendiente")->setChecked(c.pendientes);
        Casilla("Salida")->setChecked(c.salidas);
        Casilla("Completo")->setChecked(c.completos);
        Casilla("Cancelado")->setChecked(c.anulados);
        EXPECT_EQ(Documentos_Lista(), QLatin1String(c.lista)) << c.lista;
        EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    }
    // Moving onto a sent transfer while modifying another switches to query mode with a notice.
    Casilla("Pendiente")->setChecked(true);
    Casilla("Salida")->setChecked(true);
    Muestra(1);
    Alt('M');
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    Muestra(2);
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("Se detectó que este movimiento ya está autorizado, solo puede consultar el registro")}));
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    Casilla("Pendiente")->setChecked(false);
    Casilla("Salida")->setChecked(false);
    // A cancelled transfer shows its reason.
    Casilla("Cancelado")->setChecked(true);
    EXPECT_EQ(Numero(), QStringLiteral("3"));
    EXPECT_TRUE(Control<QGroupBox>("frmCANCELA")->isVisible());
    EXPECT_EQ(Caja("VALOR_MOTIVO")->text(), QStringLiteral("DAN: Dañada"));
    EXPECT_EQ(Caja("OBS_CANCELACION")->text(), QStringLiteral("Caja rota"));
    Casilla("Pendiente")->setChecked(true);
    Muestra(1);
    EXPECT_FALSE(Control<QGroupBox>("frmCANCELA")->isVisible());
    // Choices come back when the form opens again; with accounting dates the list has their column.
    Elige("BODEGA", "B2");
    forma->close();
    QApplication::processEvents();
    bd->Ejecuta(QStringLiteral("UPDATE IN_PARAMETRO SET INFORMACION_CONTABLE = 'S'"));
    Abre();
    EXPECT_EQ(Lista("BODEGA")->currentText(), QStringLiteral("B2: Almacén"));
    EXPECT_TRUE(Casilla("Pendiente")->isChecked());
    EXPECT_TRUE(Casilla("Cancelado")->isChecked());
    EXPECT_FALSE(Casilla("Salida")->isChecked());
    EXPECT_EQ(forma->Registros->headerItem()->text(2), QStringLiteral("F.Contabilidad"));
    Elige("BODEGA", "B1");
    EXPECT_EQ(Documentos_Lista(), QStringLiteral("1=P 3=X"));
    Muestra(1);
    Alt('M');
    // The accounting date is required now and is saved.
    Control<QDateEdit>("FECHA_CONTABILIDAD")->setDate(QDate(2026, 3, 31));
    Acepta();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT FECHA_CONTABILIDAD FROM IN_TRASLADO_BODEGA_ENC WHERE NUMERO_TRASLADO = 1")),
              QStringLiteral("2026-03-31"));
}

TEST_F(Traslados, LaOpcionAbreLaFormaYBloqueaLosSelectores)
{
    MenuPrueba programa(*bd);
    frmMenu_IN* menu = programa.menu.get();
    ASSERT_EQ(menu->ID_EMPRESA(), QStringLiteral("E01"));
    ASSERT_FALSE(menu->ID_SUCURSAL().isEmpty());
    menu->Ejecuta_Opcion(QStringLiteral("B_TRASLADO_OUT"));
    QApplication::processEvents();
    QWidget* abierta = menu->Forma_Abierta(QStringLiteral("B_TRASLADO_OUT"));
    ASSERT_NE(abierta, nullptr);
    EXPECT_EQ(abierta->objectName(), QStringLiteral("selTRASLADO_OUT"));
    EXPECT_FALSE(menu->EMPRESA->isEnabled());
    EXPECT_FALSE(menu->SUCURSAL->isEnabled());
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    Cierra_Ventanas(menu->Area, "selTRASLADO_OUT");
    EXPECT_TRUE(menu->EMPRESA->isEnabled());
    EXPECT_TRUE(menu->SUCURSAL->isEnabled());
}

// Each right alone, with no other, does its part of a transfer's exit through the form: the
// operator registers it with its line, the authoriser sends it (its exit movement printed and
// counted at once), the printer reprints the exit, counted again.
TEST_F(Traslados, CadaDerechoSoloHaceSuParteDeLaSalida)
{
    EXPECT_EQ(Deja_Solo_Derecho(*bd, bd->Usuario(), QStringLiteral("OPE")), QStringLiteral("ope usuario"));
    Abre();
    Alt('A');
    Elige("BODEGA_DESTINO", "B2");
    Control<QPlainTextEdit>("OBSERVACION_TRASLADO")->setPlainText(QStringLiteral("Del operador"));
    Linea("A", "C", "P1", "UN", "4");
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Encabezados(), QStringLiteral("1:B2:P:Del operador"));
    EXPECT_EQ(Lineas(1), QStringLiteral("A/P1/UN=4>C"));
    forma->close();

    EXPECT_EQ(Deja_Solo_Derecho(*bd, bd->Usuario(), QStringLiteral("AUT")), QStringLiteral("aut usuario"));
    Abre();
    dialogos.Responde(Boton_Si);
    Alt('Z');
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_EQ(Encabezados(), QStringLiteral("1:B2:S:Del operador"));
    EXPECT_EQ(Existencia(), QStringLiteral("B1/A=96+0 B1/B=10+0 B2/C=0+4"));
    const QString copias = QStringLiteral("SELECT m.CORR_IMPRESION FROM IN_TRASLADO_BODEGA_MOV t JOIN IN_MOVIMIENTO_ENC m "
                                          "ON m.CODIGO_BODEGA = t.BODEGA_MOVIMIENTO AND m.CODIGO_TIPO_MOVIMIENTO = t.CODIGO_TIPO_MOVIMIENTO "
                                          "AND m.NUMERO_MOVIMIENTO = t.NUMERO_MOVIMIENTO WHERE t.ENTRADA_SALIDA = 'S'");
    EXPECT_EQ(bd->Valor(copias), QStringLiteral("1"));
    forma->close();

    EXPECT_EQ(Deja_Solo_Derecho(*bd, bd->Usuario(), QStringLiteral("IMP")), QStringLiteral("imp usuario"));
    Abre();
    Casilla("Salida")->setChecked(true);
    Muestra(1);
    const QString vista = carpeta.filePath(QStringLiteral("vista.pdf"));
    Vista_Previa_PDF(dialogos, vista);
    Alt('D');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_TRUE(QFile::exists(vista));
    EXPECT_EQ(bd->Valor(copias), QStringLiteral("2"));
}

}  // namespace
