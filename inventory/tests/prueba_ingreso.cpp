// The goods receipts form: a receipt numbered by its counter and built line by line, each line in
// a warehouse and location of the branch with its bonus and cost; pending receipts changed and
// deleted, authorised ones only shown; authorising once posts the stock and prints; printing and
// labels from the form; costs never seen without the cost right.
#include "frame/db/Conexion.h"
#include "frame/reports/MotorReporte.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Login.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "inventory/selINGRESO.h"
#include "inventory/tests/PruebaIngreso.h"
#include "tests/support/DerechoUnico.h"
#include "tests/support/ManosGrid.h"
#include "tests/support/PruebaCatalogo.h"
#include "tests/support/ReglaCreador.h"
#include "tests/support/VentanasHijas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

namespace {

// Each case works as company E01 in branch S1, with printing sent to a PDF in a temporary folder.
// The form is driven mostly through its event handlers and named controls, and the outcome is read
// from the tables with SQL.
class Ingresos : public PruebaCatalogo<selINGRESO> {
protected:
    // This hides the base function of the same name, so it has to call it, and first, because
    // loading the data needs bd. The fixtures derived from this one inherit it, so the data is
    // loaded once for each test suite.
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        Carga_Datos_Ingreso(*bd);
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        ventana.empresa = QStringLiteral("E01");
        ventana.sucursal = QStringLiteral("S1");
        Forma_Principal = &ventana;
        // A fatal failure in SetUp makes GoogleTest skip the body of the case, so none runs
        // without a folder for its PDF.
        ASSERT_TRUE(carpeta.isValid());
        // The variable belongs to the whole process, which is why TearDown removes it again.
        qputenv("KVL_IMPRESORA_PDF", carpeta.filePath(QStringLiteral("impresion.pdf")).toUtf8());
        for (const char* seccion : {"selINGRESO", " Ingresos de mercadería con costo (selINGRESO)"})
            Borra_Configuracion(QLatin1String(seccion));
        // The receipts are prepared anew for each case, so cases can count on the first receipt
        // being number 1 unless they set the counter themselves.
        Prepara_Ingresos(*bd);
    }
    void TearDown() override
    {
        qunsetenv("KVL_IMPRESORA_PDF");
        PruebaCatalogo<selINGRESO>::TearDown();
    }

    QLineEdit* Caja(const char* nombre) { return Campo<QLineEdit>(nombre); }
    QComboBox* Lista(const char* nombre) { return Campo<QComboBox>(nombre); }
    Grid* Detalle() { return Campo<Grid>("DETALLE"); }
    QString Modo() { return forma->Mantenimiento->title(); }
    QString Numero() { return Campo<QLabel>("NUMERO_INGRESO")->text(); }
    QString Valor(const QString& sql) { return bd->Valor(sql); }
    void Opcion(const char* clave) { forma->Opciones_ButtonClick(QLatin1String(clave)); }
    void Acepta() { forma->Botones_ButtonClick(QStringLiteral("Aceptar")); }
    // The colon is part of the match, so a code does not pick a longer one that begins with it:
    // "B1" would not match "B10: ...". A code that is not in the list leaves the choice as it was.
    void Elige(const char* combo, const char* codigo)
    {
        QComboBox* c = Lista(combo);
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).startsWith(QLatin1String(codigo) + QLatin1Char(':'))) c->setCurrentIndex(i);
    }
    // Types a line into the entry boxes.
    void Teclea(const char* bodega, const char* ubica, const char* producto, const char* um, const char* cantidad, const char* bono,
                const char* costo)
    {
        // The warehouse comes first because choosing it fills the list of locations; a location
        // typed before would not belong to that list.
        Elige("BODEGA", bodega);
        Lista("UBICACION")->setEditText(QLatin1String(ubica));
        Caja("PRODUCTO")->setText(QLatin1String(producto));
        // The unit may be empty: P2 entered that way is saved in MT.
        Caja("UM")->setText(QLatin1String(um));
        Caja("CANTIDAD")->setText(QLatin1String(cantidad));
        Caja("BONO")->setText(QLatin1String(bono));
        // Without the cost right the box is hidden and stays untouched. isHidden is true just for
        // a widget hidden on its own account, whereas isVisible would also be false while its
        // window is not shown.
        if (!Caja("COSTO")->isHidden()) Caja("COSTO")->setText(QLatin1String(costo));
    }
    // A new receipt from supplier 7 with its first line saved.
    void Nuevo_Con_Linea()
    {
        // A failed ASSERT leaves this helper but not the case that called it.
        Opcion("Agregar");
        ASSERT_EQ(Modo(), QStringLiteral("Agregando"));
        Caja("CODIGO_PROVEEDOR")->setText(QStringLiteral("7"));
        Teclea("B1", "A", "P1", "UN", "10", "2", "12.5");
        Acepta();
        ASSERT_EQ(dialogos.Toma_Textos(), QStringList());
        // Saving the first line creates the receipt and leaves it open for changes, so the next
        // Aceptar adds to it.
        ASSERT_EQ(Modo(), QStringLiteral("Modificando"));
    }
    // The receipt's lines as "warehouse/location/product/unit quantity+bonus@cost=total", in key order.
    QString Lineas(int numero = 1)
    {
        // The float8 casts drop trailing zeros, so a stored 12.5000000000 reads 12.5. A receipt
        // without lines gives ''. The number is the one filter, so a case must not have two
        // receipts with the same number in different types or branches.
        return Valor(QStringLiteral("SELECT coalesce(string_agg(rtrim(CODIGO_BODEGA) || '/' || CODIGO_UBICA || '/' || CODIGO_PRODUCTO || '/' "
                                    "|| rtrim(CODIGO_UM) || ' ' || CANTIDAD_PRODUCTO_UM::float8 || '+' || CANTIDAD_BONIFICADA_UM::float8 || "
                                    "'@' || COSTO_UNITARIO_COMPRA::float8 || '=' || TOTAL_LINEA_COMPRA::float8, ', ' ORDER BY CODIGO_BODEGA, CODIGO_UBICA, "
                                    "CODIGO_PRODUCTO, CODIGO_UM), '') "
                                    "FROM IN_INGRESO_DET WHERE NUMERO_INGRESO = %1")
                         .arg(numero));
    }
    // Shows the list row of a receipt (as a click on it).
    void Muestra(int numero)
    {
        // Selecting the row and handling the click are two steps here. The receipt has to be in
        // the list, so the cases that look at an authorised one tick Autorizado first.
        Selecciona_Item(forma->Registros, QString::number(numero), 0, false, QString());
        forma->Registros_ItemClick(forma->Registros->Seleccionado());
    }

    // One folder for each case, deleted with its contents when the fixture is destroyed.
    QTemporaryDir carpeta;
};

TEST_F(Ingresos, AbreConSusListasYCabeEnSuArea)
{
    Abre();
    QStringList tipos, bodegas;
    for (int i = 0; i < Lista("TIPO")->count(); ++i) tipos << Lista("TIPO")->itemText(i);
    for (int i = 0; i < Lista("BODEGA")->count(); ++i) bodegas << Lista("BODEGA")->itemText(i);
    EXPECT_EQ(tipos, (QStringList{QStringLiteral("CO: Compra local"), QStringLiteral("IM: Importación")}));
    // Only the active warehouses of the working branch.
    EXPECT_EQ(bodegas, (QStringList{QStringLiteral("B1: Principal"), QStringLiteral("BOD02: Almacén")}));
    // Choosing a warehouse offers its locations.
    Elige("BODEGA", "BOD02");
    // The list not only changes, its location is also chosen at once.
    EXPECT_EQ(Lista("UBICACION")->currentText(), QStringLiteral("C: Rack"));
    Opcion("Agregar");
    // Every captioned box is reached through its caption.
    for (const char* caja : {"CODIGO_PROVEEDOR", "BODEGA", "UBICACION", "PRODUCTO", "UM", "CANTIDAD", "BONO", "COSTO"}) {
        // A label is found by its box's name with "lbl" in front. The ASSERT stops the case before
        // the null pointer would be used.
        auto* etiqueta = forma->findChild<QLabel*>(QStringLiteral("lbl") + QLatin1String(caja));
        ASSERT_NE(etiqueta, nullptr) << caja;
        EXPECT_EQ(etiqueta->buddy(), Campo<QWidget>(caja)) << caja;
        EXPECT_FALSE(etiqueta->text().isEmpty()) << caja;
    }
    EXPECT_FALSE(Campo<QToolButton>("cmdPrt")->accessibleName().isEmpty());
    // A comma typed in the bonus or the cost is their decimal point.
    for (const char* caja : {"BONO", "COSTO"}) {
        // Sent as key events, the way an operator's comma arrives; setText, as used in Teclea,
        // would bypass them.
        QTest::keyClicks(Caja(caja), QStringLiteral("12,5"));
        EXPECT_EQ(Caja(caja)->text(), QStringLiteral("12.5")) << caja;
    }
    Comprueba_Detalle_Cabe({Caja("CODIGO_PROVEEDOR"), Lista("BODEGA"), Caja("BONO"), Caja("COSTO"), Detalle()});
    // Cases address the columns by number: 5 is the bonus, 6 and 7 the cost and line total, 8 the
    // warehouse, 10 the label button and 11 the label count. A column added or moved changes those
    // numbers.
    EXPECT_EQ(Detalle()->MaxCols(), 12);
}

// The unit cost typed is the one shown, whole, while typed and once left with its ten decimals,
// and the one saved.
TEST_F(Ingresos, ElCostoTecleadoSeVeEnteroYSeGuardaComoSeTecleo)
{
    Abre();
    Opcion("Agregar");
    Caja("CODIGO_PROVEEDOR")->setText(QStringLiteral("7"));
    // The cost is left empty here because it is typed key by key below.
    Teclea("B1", "A", "P1", "UN", "10", "", "");
    QLineEdit* costo = Caja("COSTO");
    // True when the text is no wider than the inside of the box less its text margins and 4 more
    // pixels, so that no digit is cut off or scrolled out.
    const auto entero = [costo] {
        const QMargins m = costo->textMargins();
        return costo->fontMetrics().horizontalAdvance(costo->text()) <= costo->contentsRect().width() - m.left() - m.right() - 4;
    };
    EXPECT_EQ(Teclea_Hasta_Mensaje(costo, QStringLiteral("1234.56")), QStringList());
    EXPECT_EQ(costo->text(), QStringLiteral("1234.56"));
    EXPECT_TRUE(entero()) << costo->width();
    QTest::keyClick(costo, Qt::Key_Tab);
    // The decimals are filled in when the box loses the focus, so the case first makes sure that
    // it did.
    EXPECT_NE(QApplication::focusWidget(), costo);
    EXPECT_EQ(costo->text(), QStringLiteral("1234.5600000000"));
    EXPECT_TRUE(entero()) << costo->width();
    // An eleventh decimal is refused, saying how many the cost takes.
    EXPECT_EQ(Teclea_Hasta_Mensaje(costo, QStringLiteral("5")), QStringList{QStringLiteral("Este valor admite como máximo 10 decimales")});
    // The refused digit leaves the text as it was.
    EXPECT_EQ(costo->text(), QStringLiteral("1234.5600000000"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // 10 x 1234.56 = 12345.6, so the padding to ten decimals changed nothing in the value.
    EXPECT_EQ(Lineas(), QStringLiteral("B1/A/P1/UN 10+0@1234.56=12345.6"));
}

TEST_F(Ingresos, SeArmaLineaPorLineaConElNumeroDelCorrelativo)
{
    // With 41 as the last number used, the new receipt has to be 42.
    bd->Ejecuta(QStringLiteral("INSERT INTO IN_CORRELATIVO_INGRESO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO, ULTIMO_NUM_INGRESO) "
                               "VALUES ('E01', 'S1', 'CO', 41)"));
    Abre();
    Opcion("Agregar");
    EXPECT_EQ(Campo<QLabel>("lblNUMERO_INGRESO")->text(), QStringLiteral("Sig. Documento :"));
    // The number is shown before anything is saved.
    EXPECT_EQ(Numero(), QStringLiteral("42"));
    Caja("CODIGO_PROVEEDOR")->setText(QStringLiteral("7"));
    EXPECT_EQ(Campo<QLabel>("desPROVEEDOR")->text(), QStringLiteral("Distribuidora Siete"));
    Teclea("B1", "A", "P1", "UN", "10", "", "12.5");
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    EXPECT_EQ(Numero(), QStringLiteral("42"));
    // An empty bonus is none.
    EXPECT_EQ(Lineas(42), QStringLiteral("B1/A/P1/UN 10+0@12.5=125"));
    // The two tables are joined without a condition, which gives one row because each holds a
    // single one. The counter has moved from 41 to 42 and the receipt is pending.
    EXPECT_EQ(Valor(QStringLiteral("SELECT concat_ws('|', CODIGO_PROVEEDOR, ESTADO_INGRESO, ULTIMO_NUM_INGRESO) FROM IN_INGRESO_ENC, "
                                   "IN_CORRELATIVO_INGRESO WHERE NUMERO_INGRESO = 42")),
              QStringLiteral("7|P|42"));

    // The next Aceptar adds another line to the same receipt, in another warehouse, with its bonus.
    Teclea("BOD02", "C", "P2", "", "3.5", "1.25", "40");
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // The same product, unit, warehouse and location again adds to its quantity; bonus and cost stay.
    Teclea("B1", "A", "P1", "UN", "5", "9", "99");
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // The repeated line gives 10 + 5 = 15 at the first cost, 15 x 12.5 = 187.5, and the bonus 9
    // and cost 99 typed with it are dropped. P2 gives 3.5 x 40 = 140, its bonus left out of the
    // total.
    EXPECT_EQ(Lineas(42), QStringLiteral("B1/A/P1/UN 15+0@12.5=187.5, BOD02/C/P2/MT 3.5+1.25@40=140"));
    // Three saves with Aceptar, and still one header.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM IN_INGRESO_ENC")), QStringLiteral("1"));
    EXPECT_EQ(Textos_Columna(Detalle(), 8), (QStringList{QStringLiteral("B1"), QStringLiteral("BOD02")}));
    EXPECT_EQ(Textos_Columna(Detalle(), 7), (QStringList{QStringLiteral("187.5000000000"), QStringLiteral("140.0000000000")}));

    // A line edited in the grid is written at the next Aceptar.
    Escribe_Celda(Detalle(), 5, 1, QStringLiteral("3"));
    // No new line is typed, so what this Aceptar has to write is the bonus changed in column 5.
    // The total stays at 187.5 because the bonus is not charged.
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_TRUE(Lineas(42).startsWith(QStringLiteral("B1/A/P1/UN 15+3@12.5=187.5"))) << Lineas(42).toStdString();
}

// One way of leaving a receipt incomplete or wrong. Each case spoils a single value and keeps the
// rest valid, so the refusal can come from that value alone.
struct CasoRequerido {
    const char* nombre;
    const char* proveedor;
    const char* bodega;   // "" leaves no warehouse chosen
    // "" is ambiguous in B1, which has more than one location, so the form cannot settle on one.
    const char* ubica;
    const char* costo;
    const char* foco;     // the box that takes the focus; nothing saved
    // A part of the one message expected. With nullptr the case demands that no message appears at
    // all.
    const char* mensaje;  // or nullptr
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// the struct. Without it a failing case would be reported as the raw bytes of the struct.
void PrintTo(const CasoRequerido& caso, std::ostream* os) { *os << caso.nombre; }

class IngresoIncompleto : public Ingresos, public ::testing::WithParamInterface<CasoRequerido> {};

TEST_P(IngresoIncompleto, NoSeGrabaNada)
{
    Abre();
    Opcion("Agregar");
    Caja("CODIGO_PROVEEDOR")->setText(QLatin1String(GetParam().proveedor));
    Teclea("B1", GetParam().ubica, "P1", "UN", "1", "0", GetParam().costo);
    // Teclea has already chosen B1, and Elige cannot clear a choice, so the warehouse is taken
    // away afterwards through the index -1.
    if (!*GetParam().bodega) Lista("BODEGA")->setCurrentIndex(-1);
    Acepta();
    const QStringList textos = dialogos.Toma_Textos();
    if (GetParam().mensaje) {
        // An ASSERT, because the next line reads the first element.
        ASSERT_EQ(textos.size(), 1);
        EXPECT_TRUE(textos[0].contains(QString::fromUtf8(GetParam().mensaje))) << textos[0].toStdString();
    } else {
        EXPECT_EQ(textos, QStringList());
    }
    // Without an expected box the focus is not checked.
    if (GetParam().foco) {
        EXPECT_EQ(QApplication::focusWidget(), Campo<QWidget>(GetParam().foco));
    }
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    // Counts cannot be negative, so a sum of 0 means that both tables are empty: no receipt was
    // stored and no number was used up.
    EXPECT_EQ(Valor(QStringLiteral("SELECT (SELECT count(*) FROM IN_INGRESO_ENC) + (SELECT count(*) FROM IN_CORRELATIVO_INGRESO)")),
              QStringLiteral("0"));
}

// The missing values move the focus to their box without a word. The unknown supplier is the one
// case with a message, since its box is filled in and the refusal has to name the number.
INSTANTIATE_TEST_SUITE_P(
    Ingreso, IngresoIncompleto,
    ::testing::Values(CasoRequerido{"SinProveedor", "", "B1", "A", "1", "CODIGO_PROVEEDOR", nullptr},
                      CasoRequerido{"SinBodega", "7", "", "A", "1", "BODEGA", nullptr},
                      CasoRequerido{"UbicacionAmbigua", "7", "B1", "", "1", "UBICACION", nullptr},
                      CasoRequerido{"SinCosto", "7", "B1", "A", "", "COSTO", nullptr},
                      CasoRequerido{"ProveedorQueNoExiste", "99", "B1", "A", "1", nullptr, "El proveedor 99 no existe"}));

TEST_F(Ingresos, ProveedorSoloAdmiteNumeros)
{
    Abre();
    Opcion("Agregar");
    Caja("CODIGO_PROVEEDOR")->setFocus();
    // The apostrophe and the letter are dropped as they are typed, which leaves 12, and the name
    // shown is that of supplier 12.
    QTest::keyClicks(Caja("CODIGO_PROVEEDOR"), QStringLiteral("1'x2"));
    EXPECT_EQ(Caja("CODIGO_PROVEEDOR")->text(), QStringLiteral("12"));
    EXPECT_EQ(Campo<QLabel>("desPROVEEDOR")->text(), QStringLiteral("Importadora Doce"));
    // Messages raised while typing are thrown away; this case does not check them.
    dialogos.Toma_Textos();
}

TEST_F(Ingresos, UnIngresoAutorizadoSoloSeConsulta)
{
    Abre();
    Nuevo_Con_Linea();
    // Authorised through the helper, not through the form, so the form has to find out by itself
    // that the receipt is no longer pending.
    ASSERT_TRUE(Autoriza_Ingreso(1)) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    forma->Consulta_Registro();
    // Ticked before Muestra, so that the authorised receipt is in the list.
    Campo<QCheckBox>("Autorizado")->setChecked(true);
    Muestra(1);
    for (const char* clave : {"Modificar", "Eliminar"}) {
        Opcion(clave);
        // The option's key goes into the text in lower case, as in "que desea modificar ya está
        // autorizado".
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("El movimiento que desea %1 ya está autorizado, IMPOSIBLE EFECTUAR LA "
                                                                     "OPERACION")
                                                          .arg(QString::fromLatin1(clave).toLower())});
        // The refusal comes when the option is chosen, before the form changes its mode.
        EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    }
    EXPECT_EQ(Lineas(), QStringLiteral("B1/A/P1/UN 10+2@12.5=125"));
    EXPECT_EQ(Lista("ESTADO_INGRESO")->currentText(), QStringLiteral("A: Autorizado"));
    EXPECT_EQ(Caja("CODIGO_PROVEEDOR")->text(), QStringLiteral("7"));
}

// An operator without the authoriser's right changes and deletes only the pending receipts he
// created; an authoriser every one of the company's.
TEST_F(Ingresos, ElOperadorSoloCambiaLosPendientesQueCreo)
{
    // Receipts stored through the procedures, their creator set afterwards. The user keeps the
    // rights the case gave him.
    Regla_Creador regla;
    // Replaces all receipts by one for each flag, true for a receipt of the user's own. The
    // authoriser's right is read before the receipts are cleared and written back afterwards, so
    // that clearing them cannot undo what the case had set.
    regla.guarda = [this](const std::vector<bool>& propios) {
        const QString aut = bd->Valor(QStringLiteral("SELECT PERMITE_AUT FROM GN_USUARIO WHERE USUARIO = '%1'").arg(bd->Usuario()));
        Borra_Ingresos(*bd);
        bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_AUT = %1 WHERE USUARIO = '%2'").arg(aut, bd->Usuario()));
        int numero = 0;
        for (const bool propio : propios) {
            // numero is still 0 on the first round, so the first receipt gets "Factura 55" and a
            // later one "Factura 56".
            numero = Graba_Ingreso({QStringLiteral("'B1', 'A', 'P1', 'UN', 10, 2, 12.5")},
                                   numero == 0 ? QStringLiteral("Factura 55") : QStringLiteral("Factura 56"));
            ASSERT_GT(numero, 0) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
            bd->Ejecuta(QStringLiteral("UPDATE IN_INGRESO_ENC SET USUARIO_CREACION = %1 WHERE NUMERO_INGRESO = %2")
                            .arg(Creador_Caso(*bd, propio))
                            .arg(numero));
        }
    };
    // Receipt 1 is the one shown, so the first flag given to guarda decides whose receipt the case
    // works on.
    regla.abre = [this]() -> FormaCatalogo* {
        Abre();
        Muestra(1);
        return forma;
    };
    // Just the remark in the header changes; the lines therefore read the same in antes and
    // cambiado.
    regla.cambia = [this] { Campo<QPlainTextEdit>("OBSERVACION")->setPlainText(QStringLiteral("Cambiado")); };
    // Gives "number:state:remark" for each receipt, then a bar and the lines of receipt 1, a bar
    // and the lines of receipt 2. A receipt that does not exist leaves its part empty, which is
    // why antes ends in a bar.
    regla.guardado = [this]() -> QString {
        return Valor(QStringLiteral("SELECT coalesce(string_agg(NUMERO_INGRESO || ':' || ESTADO_INGRESO || ':' || OBSERVACION, ' ' "
                                    "ORDER BY NUMERO_INGRESO), '') FROM IN_INGRESO_ENC"))
            + QLatin1Char('|') + Lineas(1) + QLatin1Char('|') + Lineas(2);
    };
    regla.antes = QStringLiteral("1:P:Factura 55|B1/A/P1/UN 10+2@12.5=125|");
    regla.cambiado = QStringLiteral("1:P:Cambiado|B1/A/P1/UN 10+2@12.5=125|");
    // With no receipt left, nothing remains but the two bars.
    regla.eliminado = QStringLiteral("||");
    regla.ambos = QStringLiteral("1:P:Factura 55 2:P:Factura 56|B1/A/P1/UN 10+2@12.5=125|B1/A/P1/UN 10+2@12.5=125");
    regla.rechazo = QStringLiteral("El movimiento que desea %1 fue creado por otro usuario, IMPOSIBLE EFECTUAR LA OPERACION");
    regla.aviso = QStringLiteral("Se detectó que este movimiento fue creado por otro usuario, solo puede consultar el registro");
    // The steps above are merely stored until here; they run inside this call, while regla and the
    // fixture they use still exist.
    Prueba_Regla_Creador(*bd, dialogos, regla);
}

TEST_F(Ingresos, EliminarQuitaLineasYEncabezado)
{
    Abre();
    Nuevo_Con_Linea();
    // Choosing the option just changes the mode. The delete happens at Aceptar, after the question
    // is answered with yes.
    Opcion("Eliminar");
    ASSERT_EQ(Modo(), QStringLiteral("Eliminando"));
    dialogos.Responde(Boton_Si);
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("¿¿¿ Está seguro de eliminar el documento : 1 ???  La eliminación NO TIENE "
                                                                 "REVERSION y perderá toda la información de los productos !!!")});
    // A sum of 0 shows that no line was left behind without its header.
    EXPECT_EQ(Valor(QStringLiteral("SELECT (SELECT count(*) FROM IN_INGRESO_ENC) + (SELECT count(*) FROM IN_INGRESO_DET)")),
              QStringLiteral("0"));
}

TEST_F(Ingresos, AutorizarPostaUnaVezEImprime)
{
    Abre();
    Nuevo_Con_Linea();
    // A second line in another warehouse, so that the posting has to deal with two warehouses and
    // two costs.
    Teclea("BOD02", "C", "P2", "", "4", "0", "10");
    Acepta();
    ASSERT_EQ(dialogos.Toma_Textos(), QStringList());
    forma->Consulta_Registro();
    Muestra(1);
    dialogos.Responde(Boton_Si);
    Opcion("Autorizar");
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Está seguro de autorizar el movimiento: 1?  Esta operación NO TIENE REVERSION.")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT ESTADO_INGRESO FROM IN_INGRESO_ENC")), QStringLiteral("A"));
    // Stock in stock units (shirts and their bonus) and the average cost over what came in.
    const QString existencias = QStringLiteral(
        "SELECT string_agg(rtrim(CODIGO_BODEGA) || ':' || CODIGO_PRODUCTO || '=' || DISPONIBLE_BP::float8 || '@' || COSTO_BP::float8, ', ' "
        "ORDER BY rtrim(CODIGO_BODEGA) || ':' || CODIGO_PRODUCTO || '=' || DISPONIBLE_BP::float8 || '@' || COSTO_BP::float8) FROM IN_BODEGA_PRODUCTO");
    // P1 came in as 10 + 2 bonus = 12 units for 10 x 12.5 = 125, and 125 / 12 = 10.4166666667: the
    // bonus enters the stock and lowers the average cost. P2 has no bonus and stays at 4 units at
    // 10.
    EXPECT_EQ(Valor(existencias), QStringLiteral("B1:P1=12@10.4166666667, BOD02:P2=4@10"));
    // Printed on the printer at once: the receipt and its three movements, each counted.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CORR_IMPRESION FROM IN_INGRESO_ENC")), QStringLiteral("1"));
    // The values need no order, because all of them have to be 1.
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(CORR_IMPRESION::text, ',') FROM IN_MOVIMIENTO_ENC")), QStringLiteral("1,1,1"));
    EXPECT_TRUE(QFile::exists(carpeta.filePath(QStringLiteral("impresion.pdf"))));

    // A second authorisation is the database's refusal, and posts nothing.
    Campo<QCheckBox>("Autorizado")->setChecked(true);
    Muestra(1);
    dialogos.Responde(Boton_Si);
    Opcion("Autorizar");
    const QStringList textos = dialogos.Toma_Textos();
    // The texts are the question, the database's refusal and the form's own notice. The ASSERT
    // protects the reads of the second and third below.
    ASSERT_EQ(textos.size(), 3) << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(textos[1], QStringLiteral("El ingreso 1 ya está autorizado"));
    EXPECT_EQ(textos[2], QStringLiteral("No se pudo autorizar el documento: 1"));
    // Stock, average cost and print count are those of the first authorisation; posting twice
    // would have doubled the quantities.
    EXPECT_EQ(Valor(existencias), QStringLiteral("B1:P1=12@10.4166666667, BOD02:P2=4@10"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT CORR_IMPRESION FROM IN_INGRESO_ENC")), QStringLiteral("1"));
}

TEST_F(Ingresos, MovimientoMuestraLoQueGeneroUnIngresoAutorizado)
{
    // Saved before the form opens, so it is in the list from the start. The values are warehouse,
    // location, product, unit, quantity, bonus and cost.
    const int numero = Graba_Ingreso({QStringLiteral("'BOD02', 'C', 'P2', 'MT', 2, 0, 5")});
    ASSERT_GT(numero, 0);
    Abre();
    Muestra(numero);
    QAction* movimiento = Boton_Barra(Campo<QToolBar>("CONPROD"), QStringLiteral("Movimiento"));
    ASSERT_NE(movimiento, nullptr);
    // A pending receipt has generated no movement yet, so there is nothing to open.
    EXPECT_FALSE(movimiento->isEnabled());
    ASSERT_TRUE(Autoriza_Ingreso(numero)) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    Campo<QCheckBox>("Autorizado")->setChecked(true);
    // The receipt was authorised without the form's knowledge, so the list has to be read again
    // before the row is shown.
    forma->ActualizaLista();
    Muestra(numero);
    ASSERT_TRUE(movimiento->isEnabled());
    // Its one movement opens at once in the enquiry (Alt+2).
    Alt('2');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Cierra_Consulta_Movimiento(), QStringLiteral("1"));
}

TEST_F(Ingresos, ListadoImprimeElIngresoMostrado)
{
    Abre();
    Nuevo_Con_Linea();
    forma->Consulta_Registro();
    Muestra(1);
    QString titulo, texto;
    // The script is set before the option is chosen, since the dialog opens inside that call. It
    // reads the report while the dialog is still there, and its reject lets Opcion return.
    dialogos.Guion([&](QDialog& d) {
        titulo = d.windowTitle();
        texto = Control_Reporte_Programa().Texto();
        d.reject();
    });
    Opcion("Listado");
    EXPECT_EQ(titulo, QStringLiteral("Impresión de ingresos con costo"));
    EXPECT_TRUE(texto.contains(QStringLiteral("Costo en UM")));
    EXPECT_TRUE(texto.contains(QStringLiteral("12.50")));
    // Showing the report counts as one printing, even though the dialog is closed with reject.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CORR_IMPRESION FROM IN_INGRESO_ENC")), QStringLiteral("1"));
}

TEST_F(Ingresos, SinDerechoDeCostoNoSeVeNingunCosto)
{
    // A line that already has a cost keeps it when the receipt is saved again without the right.
    Abre();
    Nuevo_Con_Linea();
    // The form is closed before the right changes and opened again after it, so that it starts
    // under the new right.
    forma->close();
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_COS = 0"));
    Abre();
    EXPECT_TRUE(Caja("COSTO")->isHidden());
    EXPECT_TRUE(Campo<QLabel>("lblCOSTO")->isHidden());
    Muestra(1);
    EXPECT_EQ(Detalle()->MaxRows(), 1);
    // The cost columns are closed to width 0 and not removed, so the numbers of the other columns
    // stay the same.
    EXPECT_EQ(Detalle()->Ancho_Columna(6), 0);
    EXPECT_EQ(Detalle()->Ancho_Columna(7), 0);
    Opcion("Modificar");
    Teclea("B1", "B", "P1", "CJ", "1", "0", "");
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // The first line keeps its 12.5 although the operator could not see it, and the new line is
    // stored with cost 0 because he had no box to type one in.
    EXPECT_EQ(Lineas(), QStringLiteral("B1/A/P1/UN 10+2@12.5=125, B1/B/P1/CJ 1+0@0=0"));
    // Its printing hides the costs.
    QString texto;
    dialogos.Guion([&](QDialog& d) {
        texto = Control_Reporte_Programa().Texto();
        d.reject();
    });
    forma->Consulta_Registro();
    Opcion("Listado");
    // Shows that the report was really captured. An empty text would pass the two checks below
    // without proving anything.
    EXPECT_TRUE(texto.contains(QStringLiteral("Camisa")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Costo")));
    EXPECT_FALSE(texto.contains(QStringLiteral("12.50")));

    // With the right again the cost columns come back, though the form was closed with them shut.
    forma->close();
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_COS = 1"));
    Abre();
    Muestra(1);
    // The width of 0 from the earlier session must not be taken as the operator's own setting.
    EXPECT_EQ(Detalle()->Ancho_Columna(6), 15);
    EXPECT_EQ(Detalle()->Ancho_Columna(7), 15);
    EXPECT_FALSE(Caja("COSTO")->isHidden());
}

// The operator alone, with no other right, registers a receipt with its line (its cost hidden
// from him, none typed); the printer alone reprints it, each copy counted.
TEST_F(Ingresos, ElOperadorSoloLoRegistraYElImpresorSoloLoReimprime)
{
    EXPECT_EQ(Deja_Solo_Derecho(*bd, bd->Usuario(), QStringLiteral("OPE")), QStringLiteral("ope usuario"));
    Abre();
    Opcion("Agregar");
    Caja("CODIGO_PROVEEDOR")->setText(QStringLiteral("7"));
    Teclea("B1", "A", "P1", "UN", "10", "2", "");
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // A cost of 0 is accepted here without a message, whereas an operator who sees the box is held
    // there until he fills it in.
    EXPECT_EQ(Lineas(), QStringLiteral("B1/A/P1/UN 10+2@0=0"));
    // Saving does not print, so the count is still null. The coalesce is needed because a null
    // would make the whole joined text null.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT ESTADO_INGRESO || ':' || coalesce(CORR_IMPRESION::text, 'Null') FROM IN_INGRESO_ENC")),
              QStringLiteral("P:Null"));
    forma->close();

    EXPECT_EQ(Deja_Solo_Derecho(*bd, bd->Usuario(), QStringLiteral("IMP")), QStringLiteral("imp usuario"));
    Abre();
    Muestra(1);
    dialogos.Guion([](QDialog& d) { d.reject(); });
    Opcion("Listado");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // The operator left the count at null, so this 1 comes from the printing just done.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT CORR_IMPRESION FROM IN_INGRESO_ENC")), QStringLiteral("1"));
}

// ---- Labels -----------------------------------------------------------------------------------

class EtiquetasIngreso : public Ingresos {
protected:
    void SetUp() override
    {
        Ingresos::SetUp();
        // Without the printer ready each count would come back empty, so the case stops here.
        ASSERT_TRUE(impresora.Lista());
    }
    // The label counts sent to the printer since the last call, in order.
    QStringList Cuentas()
    {
        // What was sent is split at the carriage returns, and the pieces that begin with Q carry
        // the count: "Q0002" gives "0002". The other pieces are ignored.
        QStringList cuentas;
        for (const QByteArray& parte : impresora.Toma().split('\r'))
            if (parte.startsWith('Q')) cuentas << QString::fromLatin1(parte.mid(1));
        return cuentas;
    }
    ImpresoraEtiquetas impresora;
};

TEST_F(EtiquetasIngreso, DeLaLineaQueSeTeclea)
{
    Abre();
    Opcion("Agregar");
    auto* boton = Campo<QToolButton>("cmdPrt");
    boton->click();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Debe ingresar el producto que desea imprimir.")});
    // Quantity and bonus rounded to the even whole: 2.5 metres give 2 labels, 2.5 + 1 give 4.
    struct Caso {
        const char* cantidad;
        const char* bono;
        const char* cuenta;
    };
    // A half goes to the even number: 2.5 gives 2, and 2.5 + 1 = 3.5 gives 4. 0.4 rounds to 0,
    // which counts as no quantity, so nothing is printed and the focus goes to the quantity.
    for (const Caso& c : {Caso{"2.5", "", "0002"}, Caso{"2.5", "1", "0004"}, Caso{"0.4", "", nullptr}}) {
        Caja("PRODUCTO")->setText(QStringLiteral("P2"));
        Caja("CANTIDAD")->setText(QLatin1String(c.cantidad));
        Caja("BONO")->setText(QLatin1String(c.bono));
        boton->click();
        if (c.cuenta) {
            EXPECT_EQ(dialogos.Toma_Textos(), QStringList()) << c.cantidad;
            EXPECT_EQ(Cuentas(), QStringList{QLatin1String(c.cuenta)}) << c.cantidad;
        } else {
            EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No ha especificado cantidad de etiquetas, INGRESE LA "
                                                                         "INFORMACION E INTENTE NUEVAMENTE.")});
            EXPECT_EQ(Cuentas(), QStringList());
            EXPECT_EQ(QApplication::focusWidget(), Caja("CANTIDAD"));
        }
    }
    // With the boxes empty, the line last entered gives the count.
    Caja("CODIGO_PROVEEDOR")->setText(QStringLiteral("7"));
    Teclea("B1", "A", "P1", "UN", "10", "2", "1");
    Acepta();
    ASSERT_EQ(dialogos.Toma_Textos(), QStringList());
    // The boxes have to be empty here, or the count would come from them and not from the line.
    ASSERT_TRUE(Caja("PRODUCTO")->text().isEmpty());
    boton->click();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // The saved line gives 10 + 2 = 12 labels.
    EXPECT_EQ(Cuentas(), QStringList{QStringLiteral("0012")});
}

TEST_F(EtiquetasIngreso, DeUnaLineaDelDetalle)
{
    Abre();
    Nuevo_Con_Linea();
    Grid* g = Detalle();
    ASSERT_EQ(g->MaxRows(), 1);
    // The button of a line without a count asks for it.
    Pulsa_Celda(g, 10, 1);
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Debe ingresar la cantidad de etiquetas con código de barra desea imprimir")});
    // The cursor is taken to the count cell, where the missing number is typed.
    EXPECT_EQ(g->ActiveCol(), 11);
    EXPECT_EQ(Cuentas(), QStringList());
    // Entering the count cell fills it with quantity plus bonus; a typed count stays.
    Pulsa_Celda(g, 4, 1);
    // The count cell was already the active one, so the click on column 4 leaves it first; it is
    // filled on being entered.
    Pulsa_Celda(g, 11, 1);
    // Compared as a number because the cell may show decimals.
    EXPECT_EQ(g->Celda_Texto(11, 1).toDouble(), 12);
    Pulsa_Celda(g, 10, 1);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Cuentas(), QStringList{QStringLiteral("0012")});
    g->Asigna_Texto(11, 1, QStringLiteral("3"));
    Pulsa_Celda(g, 4, 1);
    Pulsa_Celda(g, 11, 1);
    // Leaving and entering the cell again must not put back the 12.
    EXPECT_EQ(g->Celda_Texto(11, 1).toDouble(), 3);
    // A count under one half passes the check and reaches the printing rounded to 0 (cloth keeps
    // two decimals).
    Teclea("BOD02", "C", "P2", "", "1", "0", "1");
    Acepta();
    ASSERT_EQ(dialogos.Toma_Textos(), QStringList());
    ASSERT_EQ(g->MaxRows(), 2);
    g->Asigna_Texto(11, 2, QStringLiteral("0.3"));
    // The cell itself keeps 0.30, so the rounding to 0 takes place later, at the printing.
    ASSERT_EQ(g->Celda_Texto(11, 2), QStringLiteral("0.30"));
    Pulsa_Celda(g, 10, 2);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // The rounded 0 still prints one label, unlike the 0.4 typed in the entry boxes, which is
    // refused.
    EXPECT_EQ(Cuentas(), QStringList{QStringLiteral("0001")});
    // The button works in query mode too.
    forma->Consulta_Registro();
    Muestra(1);
    g->Asigna_Texto(11, 1, QStringLiteral("5"));
    Pulsa_Celda(g, 10, 1);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Cuentas(), QStringList{QStringLiteral("0005")});
}

}  // namespace
