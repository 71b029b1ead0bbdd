/*
 * Works the manPARAMETRO form with simulated keys, clicks and direct changes to its controls, and
 * checks what it shows, which messages it raises and what it leaves in GN_PARAMETRO, IN_PARAMETRO,
 * TMP_PARAMETRO and FA_PARAMETRO. The catalogs are loaded once per suite, while the four parameter
 * tables are emptied before each test, so a test starts without parameters unless it inserts them.
 * The usual path is Abre, Llena_Todo, one change, Alt('R') to save, and then a look at the
 * messages, the focus and the rows. Answers and scripts for dialogs must be queued before the
 * action that opens them, because the action does not return until they close. Taking the messages
 * also removes them, so each check sees just what came after the previous one.
 */
#include "frame/db/Conexion.h"
#include "frame/forms/FormaLista.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "general/manPARAMETRO.h"
#include "tests/support/PruebaCatalogo.h"
#include "tests/support/VentanaPrueba.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <algorithm>

namespace {

// Serves both as the expected window title and as the name of the settings section where the form
// keeps its position.
const QString Seccion = QStringLiteral("Parámetros del sistema  (manPARAMETRO)");
// Rechazo stores the addresses of some of these messages, not copies, so they must stay at
// namespace scope, where they outlive the test parameters.
const QString Mensaje_Venta = QStringLiteral("El tipo de movimiento por venta de mercadería no existe");
const QString Mensaje_Vendedor = QStringLiteral("Debe asignar un código de vendedor que exista");
const QString Mensaje_Cliente = QStringLiteral("Debe asignar un código de cliente que exista");
const QString Mensaje_Porcentaje = QStringLiteral(
    "El porcentaje de valor a reconocer en devoluciones debe ser desde 0% hasta 100%, por favor ingrese un valor dentro "
    "del rango indicado");
const QString Mensaje_Mes = QStringLiteral("El mes de trabajo debe ser un número del 1 al 12");
const QString Mensaje_Anio = QStringLiteral("El año de trabajo debe ser un número de cuatro dígitos");
const QString Mensaje_Tres = QStringLiteral("Debe especificar los tres valores: Mes, año y días de holgura");
const QString Pregunta_Aplicar = QStringLiteral(
    "Está seguro de aplicar esta información a todos los meses? Podría limitar la operación en algunos módulos.");
const QString Mensaje_Modulos =
    QStringLiteral("EXISTEN MODULOS QUE NO FUE POSIBLE ACTUALIZAR, verifique mensajes e intente nuevamente");

// Fila returns the values in this order, so the expected strings of the save test follow it
// position by position: adding or moving a column here means changing those strings too.
const char* const Columnas_IN = "CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST, TMOV_SAL_TRASLADO, "
                                "TMOV_ENT_TRASLADO, TMOV_SAL_TOMA_FISICA, TMOV_ENT_TOMA_FISICA, TMOV_INGRESO, "
                                "TMOV_INGRESO_BONO, CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, "
                                "PERMITE_COSTO_CERO, EXISTENCIA_TF, MES_TRABAJO, ANIO_TRABAJO, HOLGURA_TRABAJO";
// Some names also exist in IN_PARAMETRO. On the form the billing controls are told apart by a
// suffix, as in MES_TRABAJO_FAC and INFORMACION_CONTABLE_FA, but the columns have none.
const char* const Columnas_FA = "IMPUESTO_IVA, DESPACHO_AUTOMATICO, MES_TRABAJO, ANIO_TRABAJO, HOLGURA_TRABAJO, "
                                "INFORMACION_CONTABLE, TMOV_SAL_FACT, TMOV_ENT_ANUL_FACT, TMOV_ENT_DEVOL, "
                                "COSTO_A_DEVOLVER, FACTURA_EN_DEVOLUCION, PORCENTAJE_DEVOLUCION, PORCENTAJE_OPCIONAL, "
                                "TIPO_INGRESO_DEVOL, PROV_INGRESO_DEVOL, DATOS_TC_OPCIONAL";

// Fixture of all the tests here, the two parameterised suites included; each suite runs the static
// set-up for itself. The catalogs are shared by the tests of a suite, so a test should leave them
// unchanged and write only to the parameter tables.
class Parametros : public PruebaCatalogo<manPARAMETRO> {
protected:
    static void SetUpTestSuite()
    {
        // Has to come first, as the statements below go through bd. Among the rows, EUR and ISR
        // are inactive and MXN belongs to E02, so the lists of E01 must leave them out. Client 12
        // has two tax numbers and so gives the client list test a choice between them.
        PruebaBD::SetUpTestSuite();
        // Codes that begin other codes: 'US' and 'USD', 'IVA' and 'IVAX', 'VEN' and 'VENES', 'V10' (and
        // 'V1' of another company), 12 and 123 (and 1 of another company), 7 and 77.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Empresa uno', '1'), "
            "  ('E02', 'Empresa dos', '2');"
            "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE, "
            "  ESTADO_MONEDA) VALUES ('E01', 'USD', 'Dólares', '$', 7.8, 'A'), ('E01', 'GTQ', 'Quetzales', 'Q', 1, 'A'), "
            "  ('E01', 'US', 'Dólar de prueba', 'U', 7.8, 'A'), ('E01', 'EUR', 'Euros', 'E', 8.5, 'I'), "
            "  ('E02', 'MXN', 'Pesos', 'M', 0.4, 'A');"
            "INSERT INTO GN_IMPUESTO VALUES ('E01', 'IVAX', 'IVA especial', NULL, 15, 'A'), "
            "  ('E01', 'IVA', 'Impuesto al valor agregado', NULL, 12, 'A'), ('E01', 'ISR', 'Renta', NULL, 5, 'I');"
            "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, "
            "  TIPO_MOVIMIENTO) VALUES ('E01', 'VENES', 'Venta especial', 'S'), ('E01', 'VEN', 'Venta de mercadería', 'S'), "
            "  ('E01', 'ENT', 'Entrada por traslado', 'E'), ('E01', 'SAL', 'Salida por traslado', 'S'), "
            "  ('E02', 'OTRA', 'De otra empresa', 'S');"
            "INSERT INTO IN_TIPO_INGRESO VALUES ('E01', 'DEV', 'Devolución de cliente', 'A');"
            "INSERT INTO GN_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PROVEEDOR, DESCRIPCION_PROVEEDOR, CODIGO_CONDICION, "
            "  CODIGO_MONEDA) VALUES ('E01', 77, 'Proveedor setenta y siete', 'CONT', 'GTQ'), "
            "  ('E01', 7, 'Proveedor siete', 'CONT', 'GTQ');"
            "INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR) VALUES "
            "  ('E01', 'V10', 'Vendedor diez'), ('E02', 'V1', 'Vendedor de otra empresa');"
            "INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, FECHA_INICIO_RELACION, "
            "  LIMITE_CREDITO_CLIENTE, EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, CODIGO_CLASE, "
            "  CODIGO_MONEDA, CODIGO_CONDICION, PAGA_EN_CHEQUES) VALUES "
            "  ('E01', 123, 'Cliente ciento veintitrés', DATE '2024-01-02', 0, 'N', 'S', 'L', 'I', 'A', 'GTQ', 'CONT', 'N'), "
            "  ('E01', 12, 'Cliente doce', DATE '2024-01-02', 0, 'N', 'S', 'L', 'I', 'A', 'GTQ', 'CONT', 'N'), "
            "  ('E02', 1, 'Cliente de otra empresa', DATE '2024-01-02', 0, 'N', 'S', 'L', 'I', 'A', 'MXN', 'CONT', 'N');"
            "INSERT INTO GN_CLIENTE_NIT (CODIGO_EMPRESA, CODIGO_CLIENTE, NIT_CLIENTE) VALUES "
            "  ('E01', 12, '1234567-8'), ('E01', 12, 'CF');"));
        // The login keeps the parameters of E01: the administration right, as a user of the company.
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) "
                                   "VALUES ('%1', 'P', 'A', 1); INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', 'E01');")
                        .arg(bd->Usuario()));
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        // Thanks to this, a count of 0 after a refused save means that nothing was written, and a
        // count of 4 after a good one means one row per table.
        bd->Ejecuta(QStringLiteral("DELETE FROM GN_PARAMETRO; DELETE FROM IN_PARAMETRO; DELETE FROM TMP_PARAMETRO; "
                                   "DELETE FROM FA_PARAMETRO;"));
        // Set before any form is opened, since the form loads its lists and parameters for the
        // company of the main window.
        ventana.empresa = QStringLiteral("E01");
        Forma_Principal = &ventana;
        // Closing the form stores its position; clearing it keeps one test from opening with the
        // position left by another.
        Borra_Configuracion(Seccion);
    }
    // Finds a control of the open form by object name and type. A wrong name or type records a
    // failure and gives null, but does not end the test; where the code goes on to use the
    // pointer, an ASSERT in the test itself is what stops it.
    template <typename T> T* C(const QString& nombre)
    {
        T* control = forma->findChild<T*>(nombre);
        EXPECT_NE(control, nullptr) << nombre.toStdString();
        return control;
    }
    QComboBox* Combo(const char* nombre) { return C<QComboBox>(QLatin1String(nombre)); }
    QLineEdit* Caja(const char* nombre) { return C<QLineEdit>(QLatin1String(nombre)); }
    QLabel* Des(const char* nombre) { return C<QLabel>(QLatin1String(nombre)); }
    QCheckBox* Marca(const char* nombre) { return C<QCheckBox>(QLatin1String(nombre)); }
    // Looks the control up as a plain widget, for checks of focus or enabled state that must work
    // for boxes, combos and buttons alike.
    QWidget* Control(const char* nombre) { return C<QWidget>(QLatin1String(nombre)); }
    // The images of a kind share one object name and differ only in their "Index" property, so
    // findChild alone could not pick one. A label without that property would read as index 0.
    QLabel* Imagen(const char* nombre, int indice)
    {
        for (QLabel* l : forma->findChildren<QLabel*>(QLatin1String(nombre)))
            if (l->property("Index").toInt() == indice) return l;
        ADD_FAILURE() << nombre << indice;
        return nullptr;
    }
    // The colon is part of the match, so "US" chooses "US: (U) - Dólar de prueba" and not "USD:
    // ($) - Dólares". A code that is not in the list records a failure and leaves the selection as
    // it was.
    void Elige(const char* combo, const char* codigo)
    {
        QComboBox* c = Combo(combo);
        for (int i = 0; i < c->count(); ++i) {
            if (c->itemText(i).startsWith(QLatin1String(codigo) + QLatin1Char(':'))) {
                c->setCurrentIndex(i);
                return;
            }
        }
        ADD_FAILURE() << combo << " sin " << codigo;
    }
    static QStringList Elementos(QComboBox* combo)
    {
        QStringList r;
        for (int i = 0; i < combo->count(); ++i) r << combo->itemText(i);
        return r;
    }
    // Sorts a copy, for lists whose contents matter to the test but whose order does not.
    static QStringList Ordenados(QStringList l)
    {
        l.sort();
        return l;
    }

    // Every field with a valid value.
    void Llena_Todo()
    {
        // Leaves the form ready to save without a message. The tests of required and rejected
        // fields depend on that: they spoil a single field afterwards, so whatever the form then
        // does is due to that field alone.
        Elige("MONEDA_BASE", "GTQ");
        Elige("MONEDA_DOLAR", "USD");
        Elige("CODIGO_UTILIZA", "B");
        Elige("INFORMACION_CONTABLE", "S");
        Caja("UNIDAD_MEDIDA_ST")->setText(QStringLiteral("UNI"));
        Caja("TMOV_SAL_TRASLADO")->setText(QStringLiteral("SAL"));
        Caja("TMOV_ENT_TRASLADO")->setText(QStringLiteral("ENT"));
        Caja("TMOV_SAL_TOMA_FISICA")->setText(QStringLiteral("SAL"));
        Caja("TMOV_ENT_TOMA_FISICA")->setText(QStringLiteral("ENT"));
        Caja("TMOV_INGRESO")->setText(QStringLiteral("ENT"));
        Caja("TMOV_INGRESO_BONO")->setText(QStringLiteral("ENT"));
        Elige("CANT_BASE_DE_PRECIO", "S");
        Elige("DEDUCE_PRECIO_UM", "N");
        Elige("SUGIERE_COMPRA_DIARIO", "S");
        Elige("EXISTENCIA_TF", "F");
        Marca("PERMITE_COSTO_CERO")->setChecked(true);
        // Inventory gets 3/2026/5 and billing, further down, 4/2026/2, so a period written to the
        // wrong table shows up in the row comparison. Unlike key events, setText also works on
        // boxes that are hidden or disabled, so the tab shown does not matter.
        Caja("MES_TRABAJO")->setText(QStringLiteral("3"));
        Caja("ANIO_TRABAJO")->setText(QStringLiteral("2026"));
        Caja("HOLGURA_TRABAJO")->setText(QStringLiteral("5"));
        Caja("SAL_VTA")->setText(QStringLiteral("VEN"));
        Caja("CODIGO_VENDEDOR")->setText(QStringLiteral("V10"));
        Caja("CODIGO_CLIENTE")->setText(QStringLiteral("12"));
        Elige("IMPUESTO_IVA", "IVA");
        Elige("DESPACHO_AUTOMATICO", "M");
        Elige("INFORMACION_CONTABLE_FA", "N");
        Caja("MES_TRABAJO_FAC")->setText(QStringLiteral("4"));
        Caja("ANIO_TRABAJO_FAC")->setText(QStringLiteral("2026"));
        Caja("HOLGURA_TRABAJO_FAC")->setText(QStringLiteral("2"));
        Caja("TMOV_SAL_FACT")->setText(QStringLiteral("VEN"));
        Caja("TMOV_ENT_ANUL_FACT")->setText(QStringLiteral("ENT"));
        Caja("TMOV_ENT_DEVOL")->setText(QStringLiteral("ENT"));
        Elige("COSTO_A_DEVOLVER", "O");
        Elige("FACTURA_EN_DEVOLUCION", "O");
        // Already in the three-decimal form that the box takes when it loses the focus, because
        // setText alone does not go through that step.
        Caja("PORCENTAJE_DEVOLUCION")->setText(QStringLiteral("75.500"));
        Marca("PORCENTAJE_OPCIONAL")->setChecked(true);
        Caja("TIPO_INGRESO_DEVOL")->setText(QStringLiteral("DEV"));
        Caja("PROV_INGRESO_DEVOL")->setText(QStringLiteral("7"));
        Elige("DATOS_TC_OPCIONAL", "S");
    }

    // The company's row of a table as "a|b|..." with Null for Null, or "" when there is none.
    QString Fila(const QString& tabla, const QString& columnas, const char* empresa = "E01")
    {
        // Each column becomes coalesce(rtrim(column::text), 'Null') and the pieces are joined with
        // '|', so "MONEDA_BASE, MONEDA_DOLAR" gives "GTQ|USD". Without coalesce a single null
        // would turn the whole SQL concatenation into null. Trailing blanks are cut, so a test
        // about padding has to read the column directly.
        QStringList partes;
        for (const QString& c : columnas.split(QLatin1Char(',')))
            partes << QStringLiteral("coalesce(rtrim(%1::text), 'Null')").arg(c.trimmed());
        return bd->Valor(QStringLiteral("SELECT %1 FROM %2 WHERE CODIGO_EMPRESA = '%3'")
                             .arg(partes.join(QStringLiteral(" || '|' || ")), tabla, QLatin1String(empresa)));
    }
    int Filas()
    {
        // Adds up the rows of all companies, not just E01. The total does not tell which table a
        // row is in; the test of a failed save counts table by table for that reason.
        return bd->Valor(QStringLiteral("SELECT (SELECT count(*) FROM GN_PARAMETRO) + (SELECT count(*) FROM IN_PARAMETRO) "
                                        "+ (SELECT count(*) FROM TMP_PARAMETRO) + (SELECT count(*) FROM FA_PARAMETRO)"))
            .toInt();
    }
    // Rows of both period tables for the company, with a period of 1/2020 and no slack.
    void Inserta_Filas(const char* empresa = "E01", bool con_facturacion = true)
    {
        // Differs from Llena_Todo in its codes and period, so old and new values cannot be
        // confused. GN_PARAMETRO and TMP_PARAMETRO get nothing; a test that needs stored
        // currencies inserts its own row.
        bd->Ejecuta(QStringLiteral(
                        "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST, "
                        "  CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, PERMITE_COSTO_CERO, EXISTENCIA_TF, "
                        "  MES_TRABAJO, ANIO_TRABAJO, HOLGURA_TRABAJO) "
                        "VALUES ('%1', 'P', 'N', 'CAJA', 'N', 'S', 'N', 'N', 'I', 1, 2020, 0)")
                        .arg(QLatin1String(empresa)));
        // Leaving the billing row out prepares the case in which applying a period finds nothing
        // to update in that module.
        if (con_facturacion)
            bd->Ejecuta(QStringLiteral(
                            "INSERT INTO FA_PARAMETRO (CODIGO_EMPRESA, DESPACHO_AUTOMATICO, MES_TRABAJO, ANIO_TRABAJO, "
                            "  HOLGURA_TRABAJO, INFORMACION_CONTABLE, COSTO_A_DEVOLVER, FACTURA_EN_DEVOLUCION, "
                            "  PORCENTAJE_DEVOLUCION, PORCENTAJE_OPCIONAL, DATOS_TC_OPCIONAL) "
                            "VALUES ('%1', 'A', 1, 2020, 0, 'N', 'A', 'R', 50, 'N', 'N')")
                            .arg(QLatin1String(empresa)));
    }
    // Works for both IN_PARAMETRO and FA_PARAMETRO because the three columns have the same names
    // in each. The inserted rows read "1|2020|0" and a cleared period "Null|Null|Null".
    QString Periodo(const char* tabla)
    {
        return Fila(QLatin1String(tabla), QStringLiteral("MES_TRABAJO, ANIO_TRABAJO, HOLGURA_TRABAJO"));
    }
    void Periodo_General(const char* mes, const char* anio, const char* holgura)
    {
        // The general tab is shown first because its three boxes and cmdAplicar are disabled once
        // another tab has been chosen, and a disabled button ignores the click made by Aplica.
        forma->MODULO->setCurrentIndex(0);
        Caja("GEN_MES")->setText(QLatin1String(mes));
        Caja("GEN_ANIO")->setText(QLatin1String(anio));
        Caja("GEN_HOLGURA")->setText(QLatin1String(holgura));
    }
    // The click raises Pregunta_Aplicar if the period is acceptable, so the answer must already be
    // queued when this is called.
    void Aplica() { QTest::mouseClick(C<QPushButton>(QStringLiteral("cmdAplicar")), Qt::LeftButton); }

};

// Makes one parameter table refuse every row written to it for the life of one test.
class TablaRechaza {
public:
    TablaRechaza(BaseDatosPrueba* bd, const QString& tabla) : bd_(bd), tabla_(tabla)
    {
        // NOT VALID skips the rows already in the table, which lets the constraint be added to a
        // table that has some, as in the failed apply test. Later inserts and updates are still
        // checked, and false refuses them all; deletes are not affected.
        bd_->Ejecuta(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT prueba_rechaza CHECK (false) NOT VALID").arg(tabla_));
    }
    // Runs at the end of the enclosing block, so the tests put the object and the failing action
    // in a block of their own and look at the result with the table accepting rows again.
    ~TablaRechaza() { bd_->Ejecuta(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT prueba_rechaza").arg(tabla_)); }

private:
    // Borrowed from the fixture, not owned; it must outlive this object because the destructor
    // uses it.
    BaseDatosPrueba* bd_;
    QString tabla_;
};

TEST_F(Parametros, EmpresaSinFilasMuestraTodoVacioConLasListasDeLaEmpresa)
{
    Abre();
    EXPECT_EQ(forma->Modo_Forma, 3);
    EXPECT_EQ(forma->windowTitle(), Seccion);
    EXPECT_EQ(forma->MODULO->currentIndex(), 0);
    QStringList pestanas;
    for (int i = 0; i < forma->MODULO->count(); ++i) pestanas << forma->MODULO->tabText(i);
    EXPECT_EQ(pestanas, (QStringList{QStringLiteral("General"), QStringLiteral("Inventario"), QStringLiteral("Registro ventas"),
                                     QStringLiteral("Facturación")}));

    // Only active currencies and taxes of the company.
    const QStringList monedas{QStringLiteral("GTQ: (Q) - Quetzales"), QStringLiteral("US: (U) - Dólar de prueba"),
                              QStringLiteral("USD: ($) - Dólares")};
    // Sorted before comparing, so the order in which the form lists the currencies is not fixed by
    // this test.
    EXPECT_EQ(Ordenados(Elementos(Combo("MONEDA_BASE"))), monedas);
    EXPECT_EQ(Ordenados(Elementos(Combo("MONEDA_DOLAR"))), monedas);
    EXPECT_EQ(Ordenados(Elementos(Combo("IMPUESTO_IVA"))),
              (QStringList{QStringLiteral("IVA: Impuesto al valor agregado"), QStringLiteral("IVAX: IVA especial")}));
    // This list, like the two that follow, is compared as it stands, so here the order of the
    // items counts too.
    EXPECT_EQ(Elementos(Combo("CODIGO_UTILIZA")),
              (QStringList{QStringLiteral("B: Código de barras"), QStringLiteral("P: Código del proveedor"),
                           QStringLiteral("S: Código de sistema")}));
    EXPECT_EQ(Elementos(Combo("EXISTENCIA_TF")), (QStringList{QStringLiteral("I: Disponibilidad al INICIAR el día"),
                                                              QStringLiteral("F: Disponibilidad al FINALIZAR el día")}));
    EXPECT_EQ(Elementos(Combo("COSTO_A_DEVOLVER")),
              (QStringList{QStringLiteral("A: ACTUAL, Genera movimiento de inventario"),
                           QStringLiteral("O: ORIGINAL, Genera ingreso con costo"), QStringLiteral("S: SOLICITA en pantalla")}));
    EXPECT_EQ(Elementos(Combo("DATOS_TC_OPCIONAL")), (QStringList{QStringLiteral("N: Requerida"), QStringLiteral("S: Opcional")}));

    // A Qt combo that is not editable selects its first item when it is filled, so an index of -1
    // shows that the form clears the selection after loading the lists. Otherwise a company
    // without parameters would seem to have chosen values.
    for (QComboBox* c : forma->findChildren<QComboBox*>()) EXPECT_EQ(c->currentIndex(), -1) << c->objectName().toStdString();
    for (QLineEdit* c : forma->findChildren<QLineEdit*>()) {
        EXPECT_TRUE(c->text().isEmpty()) << c->objectName().toStdString();
        // On opening, the period boxes of the hidden tabs are enabled too; it is a change of tab
        // that disables them, as the test of the tabs shows.
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    }
    EXPECT_FALSE(Marca("PERMITE_COSTO_CERO")->isChecked());
    EXPECT_FALSE(Marca("PORCENTAJE_OPCIONAL")->isChecked());
    for (QLabel* l : forma->findChildren<QLabel*>())
        if (l->objectName().startsWith(QLatin1String("des"))) {
            EXPECT_TRUE(l->text().isEmpty()) << l->objectName().toStdString();
        }
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
}

TEST_F(Parametros, CadaControlEsAlcanzablePorSuTitulo)
{
    Abre();
    struct Caso { const char* etiqueta; const char* texto; const char* campo; };
    // A sample of labels, checked for exact text and for the field they point to. The loop after
    // it covers the edit boxes and combos in general, asking just for a name that is not the
    // column.
    const Caso casos[] = {
        {"lblMONEDA_BASE", "Moneda base del sistema :", "MONEDA_BASE"},
        {"lblMONEDA_DOLAR", "Moneda de comparación :", "MONEDA_DOLAR"},
        {"lblGEN_MES", "Mes y año de trabajo :", "GEN_MES"},
        {"lblGEN_HOLGURA", "Días de holgura :", "GEN_HOLGURA"},
        {"lblCODIGO_UTILIZA", "Código de producto a utilizar :", "CODIGO_UTILIZA"},
        {"lblUNIDAD_MEDIDA_ST", "Unidad de medida STOCK :", "UNIDAD_MEDIDA_ST"},
        {"lblEXISTENCIA_TF", "Comparación de diferencias en toma física :", "EXISTENCIA_TF"},
        {"lblTMOV_INGRESO_BONO", "Bonificación :", "TMOV_INGRESO_BONO"},
        {"lblSAL_VTA", "Tipo de movimiento para salidas por resumen diario de ventas :", "SAL_VTA"},
        {"lblCODIGO_VENDEDOR", "Vendedor a sugerir en registro de ventas (Información estadística) :", "CODIGO_VENDEDOR"},
        {"lblCODIGO_CLIENTE", "Cliente para estadísticas :", "CODIGO_CLIENTE"},
        {"lblTMOV_ENT_ANUL_FACT", "Mov. de inventario en ENTRADA por anulación:", "TMOV_ENT_ANUL_FACT"},
        {"lblPORCENTAJE_DEVOLUCION", "(%) Máximo a reconocer en devoluciones :", "PORCENTAJE_DEVOLUCION"},
        {"lblPROV_INGRESO_DEVOL", "Proveedor en ingreso con costo por devolución :", "PROV_INGRESO_DEVOL"},
        {"lblDATOS_TC_OPCIONAL", "Información en pagos con tarjeta de crédito :", "DATOS_TC_OPCIONAL"},
    };
    for (const Caso& c : casos) {
        QLabel* lbl = Des(c.etiqueta);
        ASSERT_NE(lbl, nullptr);
        EXPECT_EQ(lbl->text(), QString::fromUtf8(c.texto));
        ASSERT_NE(lbl->buddy(), nullptr) << c.etiqueta;
        EXPECT_EQ(lbl->buddy()->objectName(), QLatin1String(c.campo));
    }
    // Every field is known by its caption, never by its column.
    for (QWidget* campo : forma->findChildren<QWidget*>()) {
        if (!qobject_cast<QLineEdit*>(campo) && !qobject_cast<QComboBox*>(campo)) continue;
        // Leaves out unnamed widgets and those Qt creates inside its own controls, whose names
        // begin with "qt_"; they are no fields of the form and need no caption.
        if (campo->objectName().isEmpty() || campo->objectName().startsWith(QLatin1String("qt_"))) continue;
        EXPECT_FALSE(campo->accessibleName().isEmpty()) << qPrintable(campo->objectName());
        EXPECT_NE(campo->accessibleName(), campo->objectName());
    }
    // The name read by assistive tools is the caption without its ending, so "Moneda base del
    // sistema :" gives "Moneda base del sistema".
    EXPECT_EQ(C<QComboBox>(QStringLiteral("MONEDA_BASE"))->accessibleName(), QStringLiteral("Moneda base del sistema"));
    // The year box takes the caption of the label it shares with the month box.
    EXPECT_EQ(C<QLineEdit>(QStringLiteral("GEN_ANIO"))->accessibleName(), QStringLiteral("Mes y año de trabajo"));
    EXPECT_EQ(Marca("PERMITE_COSTO_CERO")->text(), QStringLiteral("Permite manejar costos en cero"));
    EXPECT_EQ(Marca("PORCENTAJE_OPCIONAL")->text(), QStringLiteral("Permite modificación al usuario :"));
    auto* aplicar = C<QPushButton>(QStringLiteral("cmdAplicar"));
    EXPECT_EQ(aplicar->text(), QStringLiteral("-->"));
    EXPECT_EQ(aplicar->toolTip(), QStringLiteral("Aplicar vigencia a todos los módulos"));
    // Unlike at(), value() gives null when the position does not exist, so a toolbar with fewer
    // buttons fails at the ASSERT below instead of stopping the program. The order matters as
    // well: the closing test triggers position 1 as Cancelar.
    QAction* aceptar = forma->Botones->actions().value(0);
    QAction* cancelar = forma->Botones->actions().value(1);
    ASSERT_TRUE(aceptar && cancelar);
    // The ampersand marks the letter for Alt: R here and L in "Cance&lar". Alt('R') and Alt('L')
    // in the tests rely on these two.
    EXPECT_EQ(aceptar->text(), QStringLiteral("Acepta&r"));
    EXPECT_EQ(aceptar->toolTip(), QStringLiteral("Grabar los parámetros"));
    EXPECT_EQ(cancelar->text(), QStringLiteral("Cance&lar"));
    EXPECT_EQ(cancelar->toolTip(), QStringLiteral("Regresar a pantalla anterior"));
    // With 14 images the indices run from 0 to 13, the last being the client's. A new field with a
    // list of values changes this count.
    EXPECT_EQ(forma->findChildren<QLabel*>(QStringLiteral("CONLIS")).size(), 14);
    EXPECT_EQ(Imagen("CONLIS", 13)->toolTip(), QStringLiteral("Lista de valores con DblClick o F4"));
    EXPECT_EQ(forma->findChildren<QLabel*>(QStringLiteral("Tip")).size(), 10);
    EXPECT_EQ(Imagen("Tip", 3)->toolTip(), QStringLiteral("Limita que la fecha del movimiento esté en el mes especificado; Blanco=No limita"));
    // Image 3 and image 8 must carry the same text, so a change to one hint needs the same change
    // in the other.
    EXPECT_EQ(Imagen("Tip", 8)->toolTip(), Imagen("Tip", 3)->toolTip());
    EXPECT_EQ(Imagen("Tip", 9)->toolTip(),
              QStringLiteral("Indica el máximo porcentaje que podrá ser reconocido al cliente sobre el valor del producto al "
                             "registrar devoluciones"));
    // The images sit at their labels' top-right corner.
    forma->MODULO->setCurrentIndex(2);
    // Lets Qt lay out the tab just shown; before that the geometries compared below need not be
    // final.
    QApplication::processEvents();
    QLabel* lbl = Des("lblCODIGO_CLIENTE");
    QLabel* imagen = Imagen("CONLIS", 13);
    // With the same parent both geometries use the same coordinates, which is what makes comparing
    // right edges and tops meaningful.
    EXPECT_EQ(imagen->parentWidget(), lbl->parentWidget());
    EXPECT_EQ(imagen->geometry().right(), lbl->geometry().right());
    EXPECT_EQ(imagen->y(), lbl->y());
}

TEST_F(Parametros, PrimeraGrabacionInsertaLasCuatroFilasYLaSegundaLasActualiza)
{
    Abre();
    Llena_Todo();
    // Enter saves from any field.
    QTest::keyClick(Caja("UNIDAD_MEDIDA_ST"), Qt::Key_Return);
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Fila(QStringLiteral("GN_PARAMETRO"), QStringLiteral("MONEDA_BASE, MONEDA_DOLAR")), QStringLiteral("GTQ|USD"));
    // The check box comes out as S because it was ticked, and the combos as the letter before the
    // colon: "B: Código de barras" is stored as B.
    EXPECT_EQ(Fila(QStringLiteral("IN_PARAMETRO"), QLatin1String(Columnas_IN)),
              QStringLiteral("B|S|UNI|SAL|ENT|SAL|ENT|ENT|ENT|S|N|S|S|F|3|2026|5"));
    EXPECT_EQ(Fila(QStringLiteral("TMP_PARAMETRO"), QStringLiteral("SAL_VTA, VENDEDOR_REGISTRO, CLIENTE_REGISTRO")),
              QStringLiteral("VEN|V10|12"));
    EXPECT_EQ(Fila(QStringLiteral("FA_PARAMETRO"), QLatin1String(Columnas_FA)),
              QStringLiteral("IVA|M|4|2026|2|N|VEN|ENT|ENT|O|O|75.500|S|DEV|7|S"));
    // One row in each of the four tables; the second save has to keep this total, which tells an
    // update from another insert.
    EXPECT_EQ(Filas(), 4);

    // Second save: the same rows change; blanks are written as Null, a partly blank period too.
    Elige("MONEDA_DOLAR", "US");
    // The tax may be left without a choice: it is not among the required fields and is stored as
    // Null.
    Combo("IMPUESTO_IVA")->setCurrentIndex(-1);
    Caja("CODIGO_VENDEDOR")->clear();
    Caja("CODIGO_CLIENTE")->clear();
    Caja("TMOV_INGRESO_BONO")->clear();
    // Saving accepts a period with a blank part, here no month but 2026 and 5. Applying a period
    // from the general tab is stricter and wants all three values or none.
    Caja("MES_TRABAJO")->clear();
    Caja("HOLGURA_TRABAJO_FAC")->clear();
    Marca("PERMITE_COSTO_CERO")->setChecked(false);
    // Zero is a real percentage and must come back as 0.000, not as Null, though an empty box is
    // refused on saving.
    Caja("PORCENTAJE_DEVOLUCION")->setText(QStringLiteral("0.000"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Filas(), 4);
    EXPECT_EQ(Fila(QStringLiteral("GN_PARAMETRO"), QStringLiteral("MONEDA_BASE, MONEDA_DOLAR")), QStringLiteral("GTQ|US"));
    EXPECT_EQ(Fila(QStringLiteral("IN_PARAMETRO"), QLatin1String(Columnas_IN)),
              QStringLiteral("B|S|UNI|SAL|ENT|SAL|ENT|ENT|Null|S|N|S|N|F|Null|2026|5"));
    EXPECT_EQ(Fila(QStringLiteral("TMP_PARAMETRO"), QStringLiteral("SAL_VTA, VENDEDOR_REGISTRO, CLIENTE_REGISTRO")),
              QStringLiteral("VEN|Null|Null"));
    EXPECT_EQ(Fila(QStringLiteral("FA_PARAMETRO"), QLatin1String(Columnas_FA)),
              QStringLiteral("Null|M|4|2026|Null|N|VEN|ENT|ENT|O|O|0.000|S|DEV|7|S"));

    // Reopened, the form shows what was saved; the comparison currency "US" is not taken for "USD".
    forma->close();
    // Handles the events pending after the close before a second form is opened.
    QApplication::processEvents();
    Abre();
    EXPECT_EQ(Combo("MONEDA_BASE")->currentText(), QStringLiteral("GTQ: (Q) - Quetzales"));
    EXPECT_EQ(Combo("MONEDA_DOLAR")->currentText(), QStringLiteral("US: (U) - Dólar de prueba"));
    EXPECT_EQ(Combo("CODIGO_UTILIZA")->currentText(), QStringLiteral("B: Código de barras"));
    EXPECT_EQ(Combo("EXISTENCIA_TF")->currentText(), QStringLiteral("F: Disponibilidad al FINALIZAR el día"));
    // A null read back leaves the combo without a selection rather than on its first item.
    EXPECT_EQ(Combo("IMPUESTO_IVA")->currentIndex(), -1);
    EXPECT_EQ(Combo("DESPACHO_AUTOMATICO")->currentText(), QStringLiteral("M: Manual, usuario identifica disponibilidad"));
    EXPECT_EQ(Caja("UNIDAD_MEDIDA_ST")->text(), QStringLiteral("UNI"));
    EXPECT_EQ(Caja("TMOV_SAL_TRASLADO")->text(), QStringLiteral("SAL"));
    EXPECT_EQ(Des("desTMOV_SAL_TRASLADO")->text(), QStringLiteral("Salida por traslado"));
    EXPECT_EQ(Caja("TMOV_INGRESO_BONO")->text(), QString());
    EXPECT_EQ(Des("desTMOV_INGRESO_BONO")->text(), QString());
    EXPECT_EQ(Caja("SAL_VTA")->text(), QStringLiteral("VEN"));
    EXPECT_EQ(Des("desSAL_VTA")->text(), QStringLiteral("Venta de mercadería"));
    EXPECT_EQ(Caja("MES_TRABAJO")->text(), QString());
    EXPECT_EQ(Caja("ANIO_TRABAJO")->text(), QStringLiteral("2026"));
    EXPECT_EQ(Caja("MES_TRABAJO_FAC")->text(), QStringLiteral("4"));
    EXPECT_EQ(Caja("PORCENTAJE_DEVOLUCION")->text(), QStringLiteral("0.000"));
    EXPECT_FALSE(Marca("PERMITE_COSTO_CERO")->isChecked());
    EXPECT_TRUE(Marca("PORCENTAJE_OPCIONAL")->isChecked());
    EXPECT_EQ(Caja("TIPO_INGRESO_DEVOL")->text(), QStringLiteral("DEV"));
    EXPECT_EQ(Des("desTIPO_INGRESO_DEVOL")->text(), QStringLiteral("Devolución de cliente"));
    EXPECT_EQ(Caja("PROV_INGRESO_DEVOL")->text(), QStringLiteral("7"));
    EXPECT_EQ(Des("desPROV_INGRESO_DEVOL")->text(), QStringLiteral("Proveedor siete"));
    // Saving again what was read writes the same rows.
    Alt('R');
    // Loading and saving must not alter anything: nulls shown as blanks return as Null, and 0.000
    // stays as it is.
    EXPECT_EQ(Fila(QStringLiteral("FA_PARAMETRO"), QLatin1String(Columnas_FA)),
              QStringLiteral("Null|M|4|2026|Null|N|VEN|ENT|ENT|O|O|0.000|S|DEV|7|S"));
    EXPECT_EQ(Filas(), 4);
}

TEST_F(Parametros, CambioDeEmpresaNoDejaNadaDeLaAnterior)
{
    Abre();
    Llena_Todo();
    Alt('R');
    // Stops the test if the first save did not work, since the rest proves nothing unless E01
    // really has values that could be left on screen.
    ASSERT_EQ(Filas(), 4);
    // The other company has the same daily sales exit type code, which is not one of its types.
    bd->Ejecuta(QStringLiteral("INSERT INTO TMP_PARAMETRO VALUES ('E02', 'VEN', NULL, NULL)"));
    ventana.empresa = QStringLiteral("E02");
    // Called by name, so it also fails if Refresh_data is no longer a slot or an invokable method.
    ASSERT_TRUE(QMetaObject::invokeMethod(forma, "Refresh_data"));
    EXPECT_EQ(Elementos(Combo("MONEDA_BASE")), QStringList{QStringLiteral("MXN: (M) - Pesos")});
    EXPECT_EQ(Elementos(Combo("IMPUESTO_IVA")), QStringList());
    for (QComboBox* c : forma->findChildren<QComboBox*>()) EXPECT_EQ(c->currentIndex(), -1) << c->objectName().toStdString();
    // SAL_VTA is the one box with something to show, as the row just inserted for E02 holds 'VEN'.
    for (QLineEdit* c : forma->findChildren<QLineEdit*>())
        if (c->objectName() != QLatin1String("SAL_VTA")) {
            EXPECT_TRUE(c->text().isEmpty()) << c->objectName().toStdString();
        }
    EXPECT_EQ(Caja("SAL_VTA")->text(), QStringLiteral("VEN"));
    for (QLabel* l : forma->findChildren<QLabel*>())
        if (l->objectName().startsWith(QLatin1String("des"))) {
            // This includes the description of SAL_VTA: 'VEN' is a type of E01 only, so for E02
            // the code is shown without one.
            EXPECT_TRUE(l->text().isEmpty()) << l->objectName().toStdString();
        }
    EXPECT_FALSE(Marca("PERMITE_COSTO_CERO")->isChecked());
    EXPECT_FALSE(Marca("PORCENTAJE_OPCIONAL")->isChecked());

    ventana.empresa = QStringLiteral("E01");
    // Going back shows the saved values of E01 again, so the blanks seen for E02 came from reading
    // that company and not from losing the data.
    forma->Refresh_data();
    EXPECT_EQ(Combo("MONEDA_DOLAR")->currentText(), QStringLiteral("USD: ($) - Dólares"));
    EXPECT_EQ(Des("desSAL_VTA")->text(), QStringLiteral("Venta de mercadería"));
    EXPECT_EQ(Des("desCLIENTE")->text(), QStringLiteral("Cliente doce"));
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
}

// A field that cannot be left empty and the position of its tab, counted from 0.
struct Requerido {
    const char* campo;
    int pestana;
};

class CamposRequeridos : public Parametros, public ::testing::WithParamInterface<Requerido> {};

TEST_P(CamposRequeridos, VacioMuestraSuPestanaSinMensajeYNoGraba)
{
    Abre();
    Llena_Todo();
    // Taken as a plain widget because the parameters mix combos and boxes. The branch below treats
    // whatever is not a combo as a QLineEdit, so a field of another kind cannot be added to the
    // list without a branch for it.
    QWidget* campo = Control(GetParam().campo);
    if (auto* c = qobject_cast<QComboBox*>(campo)) c->setCurrentIndex(-1);
    else static_cast<QLineEdit*>(campo)->clear();
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    // The form is still on tab 0 when it is saved, so for the fields of the other tabs this proves
    // that the form changed the tab by itself.
    EXPECT_EQ(forma->MODULO->currentIndex(), GetParam().pestana);
    EXPECT_EQ(QApplication::focusWidget(), campo);
    // Not even the tables whose own fields were all valid get a row: the check comes before any
    // writing.
    EXPECT_EQ(Filas(), 0);
}

// PORCENTAJE_DEVOLUCION belongs here because clear() empties it without a loss of focus. A user
// who leaves the box empty gets "0.000" instead, as the percentage test shows.
INSTANTIATE_TEST_SUITE_P(
    Parametro, CamposRequeridos,
    ::testing::Values(Requerido{"MONEDA_BASE", 0}, Requerido{"MONEDA_DOLAR", 0}, Requerido{"CODIGO_UTILIZA", 1},
                      Requerido{"INFORMACION_CONTABLE", 1}, Requerido{"UNIDAD_MEDIDA_ST", 1},
                      Requerido{"CANT_BASE_DE_PRECIO", 1}, Requerido{"DEDUCE_PRECIO_UM", 1},
                      Requerido{"SUGIERE_COMPRA_DIARIO", 1}, Requerido{"EXISTENCIA_TF", 1}, Requerido{"SAL_VTA", 2},
                      Requerido{"INFORMACION_CONTABLE_FA", 3}, Requerido{"DESPACHO_AUTOMATICO", 3},
                      Requerido{"FACTURA_EN_DEVOLUCION", 3}, Requerido{"COSTO_A_DEVOLVER", 3},
                      Requerido{"PORCENTAJE_DEVOLUCION", 3}, Requerido{"DATOS_TC_OPCIONAL", 3}));

// A value that must be refused: the field, what is put in it, the address of the one message
// expected, and the tab the form must show.
struct Rechazo {
    const char* campo;
    const char* valor;
    const QString* mensaje;
    int pestana;
};

class ValoresRechazados : public Parametros, public ::testing::WithParamInterface<Rechazo> {};

// The numbers lie just outside what is allowed: 0 and 13 around the months 1 to 12, 999 and 20
// short of four digits, 100.001 barely over 100. The codes are text that exists, but only as part
// of another code or in another company.
TEST_P(ValoresRechazados, MuestranSuMensajeYNoGraban)
{
    Abre();
    Llena_Todo();
    // No parameter expects tab 0, so starting there makes the check of the tab prove that the form
    // moved.
    forma->MODULO->setCurrentIndex(0);
    QLineEdit* campo = Caja(GetParam().campo);
    // setText bypasses the limits on typing, so the check made on saving is reached even by
    // 100.001, which the box would not let a user type.
    campo->setText(QLatin1String(GetParam().valor));
    Alt('R');
    // The whole list is compared, so a second message for the same field would fail as well.
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{*GetParam().mensaje});
    EXPECT_EQ(forma->MODULO->currentIndex(), GetParam().pestana);
    EXPECT_EQ(QApplication::focusWidget(), campo);
    EXPECT_EQ(Filas(), 0);
}

// Codes that begin a code of the company, or belong to another company, name nothing.
INSTANTIATE_TEST_SUITE_P(
    Parametro, ValoresRechazados,
    ::testing::Values(Rechazo{"SAL_VTA", "VE", &Mensaje_Venta, 2}, Rechazo{"SAL_VTA", "OTRA", &Mensaje_Venta, 2},
                      Rechazo{"CODIGO_VENDEDOR", "V1", &Mensaje_Vendedor, 2},
                      Rechazo{"CODIGO_CLIENTE", "1", &Mensaje_Cliente, 2},
                      Rechazo{"PORCENTAJE_DEVOLUCION", "100.001", &Mensaje_Porcentaje, 3},
                      Rechazo{"MES_TRABAJO", "13", &Mensaje_Mes, 1}, Rechazo{"MES_TRABAJO", "0", &Mensaje_Mes, 1},
                      Rechazo{"ANIO_TRABAJO", "999", &Mensaje_Anio, 1}, Rechazo{"MES_TRABAJO_FAC", "13", &Mensaje_Mes, 3},
                      Rechazo{"ANIO_TRABAJO_FAC", "20", &Mensaje_Anio, 3}));

TEST_F(Parametros, PorcentajeDeCeroHastaCien)
{
    Abre();
    Llena_Todo();
    // The tab must be visible, since a field on a hidden one does not receive the focus.
    forma->MODULO->setCurrentIndex(3);
    QLineEdit* porcentaje = Caja("PORCENTAJE_DEVOLUCION");
    struct Caso { const char* tecleado; const char* mostrado; };
    for (const Caso& c : {Caso{"0", "0.000"}, Caso{"100", "100.000"}, Caso{"", "0.000"}, Caso{"12.5", "12.500"}}) {
        // Needed on each round, because the save at the end of the previous one moves the focus to
        // the first field of the tab.
        porcentaje->setFocus();
        porcentaje->clear();
        QTest::keyClicks(porcentaje, QLatin1String(c.tecleado));
        // Leaving the box is what formats it: "12.5" becomes "12.500" and an empty box "0.000".
        // Without this step the text would still be as typed.
        Caja("TMOV_SAL_FACT")->setFocus();
        EXPECT_EQ(porcentaje->text(), QLatin1String(c.mostrado));
        // The first round inserts the row and the later ones update it, so the query below finds a
        // single row without asking for the company.
        Alt('R');
        EXPECT_EQ(bd->Valor(QStringLiteral("SELECT PORCENTAJE_DEVOLUCION FROM FA_PARAMETRO")), QLatin1String(c.mostrado));
    }
    // Beyond 100 cannot be typed.
    porcentaje->setFocus();
    porcentaje->clear();
    // "1" and "10" are accepted; the third key would make 101, so it is dropped and the message
    // appears once.
    QTest::keyClicks(porcentaje, QStringLiteral("101"));
    EXPECT_EQ(porcentaje->text(), QStringLiteral("10"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("El máximo valor que puede ingresar es: 100")});
}

TEST_F(Parametros, ApostrofeSeGuardaComoBlanco)
{
    Abre();
    Llena_Todo();
    Caja("UNIDAD_MEDIDA_ST")->setText(QStringLiteral("U'M"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Se detectó que esta utilizando apóstrofe, éste caracter no esta permitido por lo "
                                         "que será reemplazado por un espacio en blanco")});
    // Read directly and not with Fila, which cuts trailing blanks. The column pads to five
    // characters, so "U M" returns with two more blanks.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT UNIDAD_MEDIDA_ST FROM IN_PARAMETRO")), QStringLiteral("U M  "));
}

TEST_F(Parametros, BlancosCuentanComoVacios)
{
    Abre();
    Llena_Todo();
    // In a required field three blanks are treated like nothing typed: the form goes to the tab,
    // puts the focus there and saves no row.
    Caja("UNIDAD_MEDIDA_ST")->setText(QStringLiteral("   "));
    Alt('R');
    EXPECT_EQ(forma->MODULO->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), Control("UNIDAD_MEDIDA_ST"));
    EXPECT_EQ(Filas(), 0);
    Caja("UNIDAD_MEDIDA_ST")->setText(QStringLiteral("UNI"));
    // In optional fields blanks do not stop the save but are stored as Null, so no code made of
    // blanks reaches the tables.
    Caja("TMOV_INGRESO_BONO")->setText(QStringLiteral("  "));
    Caja("TIPO_INGRESO_DEVOL")->setText(QStringLiteral(" "));
    Alt('R');
    EXPECT_EQ(Fila(QStringLiteral("IN_PARAMETRO"), QStringLiteral("UNIDAD_MEDIDA_ST, TMOV_INGRESO_BONO")), QStringLiteral("UNI|Null"));
    EXPECT_EQ(Fila(QStringLiteral("FA_PARAMETRO"), QStringLiteral("TIPO_INGRESO_DEVOL")), QStringLiteral("Null"));
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
}

TEST_F(Parametros, FallaDeUnaTablaNoGrabaNingunaDeLasCuatro)
{
    Abre();
    Llena_Todo();
    {
        // The block ends before the results are read, so the constraint is already gone when the
        // tables are counted and when the save is repeated.
        TablaRechaza rechazo(bd, QStringLiteral("TMP_PARAMETRO"));
        Alt('R');
    }
    const auto mensajes = dialogos.Toma_Mensajes();
    // An ASSERT, since the next line reads the first message and needs it to exist.
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].tipo, Tipo_Mensaje::Error);
    for (const char* tabla : {"GN_PARAMETRO", "IN_PARAMETRO", "TMP_PARAMETRO", "FA_PARAMETRO"})
        EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tabla))), QStringLiteral("0")) << tabla;
    // A failed save has to close its transaction, or the retry below would start inside the old
    // one.
    EXPECT_FALSE(En_Transaccion());
    // Once the refusal is gone the same save writes all four.
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Fila(QStringLiteral("GN_PARAMETRO"), QStringLiteral("MONEDA_BASE, MONEDA_DOLAR")), QStringLiteral("GTQ|USD"));
    for (const char* tabla : {"IN_PARAMETRO", "TMP_PARAMETRO", "FA_PARAMETRO"})
        EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tabla))), QStringLiteral("1")) << tabla;
}

TEST_F(Parametros, AplicarPeriodoATodosLosModulos)
{
    // Both modules start at 1/2020/0, so a change made by the button can be told from what was
    // there.
    Inserta_Filas();
    Abre();
    // Typed: the month box takes digits only.
    forma->MODULO->setCurrentIndex(0);
    // The "x" is ignored and the "5" stays, so the box never holds anything but the digit.
    QTest::keyClicks(Caja("GEN_MES"), QStringLiteral("x5"));
    QTest::keyClicks(Caja("GEN_ANIO"), QStringLiteral("2027"));
    QTest::keyClicks(Caja("GEN_HOLGURA"), QStringLiteral("3"));
    EXPECT_EQ(Caja("GEN_MES")->text(), QStringLiteral("5"));
    dialogos.Responde(Boton_No);
    Aplica();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Pregunta_Aplicar});
    EXPECT_EQ(Periodo("IN_PARAMETRO"), QStringLiteral("1|2020|0"));
    // Answering No keeps what was typed, so the period can be applied later without typing it
    // again; the Yes below does exactly that.
    EXPECT_EQ(Caja("GEN_MES")->text(), QStringLiteral("5"));

    dialogos.Responde(Boton_Si);
    Aplica();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Pregunta_Aplicar});
    EXPECT_EQ(Periodo("IN_PARAMETRO"), QStringLiteral("5|2027|3"));
    EXPECT_EQ(Periodo("FA_PARAMETRO"), QStringLiteral("5|2027|3"));
    // After a successful apply the three boxes are emptied, which also sets up the last part of
    // this test.
    for (const char* c : {"GEN_MES", "GEN_ANIO", "GEN_HOLGURA"}) EXPECT_TRUE(Caja(c)->text().isEmpty()) << c;
    // Reloaded: the tabs show the applied period.
    EXPECT_EQ(Caja("MES_TRABAJO")->text(), QStringLiteral("5"));
    EXPECT_EQ(Caja("ANIO_TRABAJO")->text(), QStringLiteral("2027"));
    EXPECT_EQ(Caja("HOLGURA_TRABAJO")->text(), QStringLiteral("3"));
    EXPECT_EQ(Caja("MES_TRABAJO_FAC")->text(), QStringLiteral("5"));
    EXPECT_EQ(Caja("ANIO_TRABAJO_FAC")->text(), QStringLiteral("2027"));
    EXPECT_EQ(Caja("HOLGURA_TRABAJO_FAC")->text(), QStringLiteral("3"));

    // Three blanks clear the period of both modules.
    dialogos.Responde(Boton_Si);
    // The general boxes are blank since the previous apply, so nothing has to be typed. Three
    // blanks are a complete request to remove the limit, not an incomplete period.
    Aplica();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Pregunta_Aplicar});
    EXPECT_EQ(Periodo("IN_PARAMETRO"), QStringLiteral("Null|Null|Null"));
    EXPECT_EQ(Periodo("FA_PARAMETRO"), QStringLiteral("Null|Null|Null"));
    EXPECT_TRUE(Caja("MES_TRABAJO_FAC")->text().isEmpty());
}

TEST_F(Parametros, AplicarRechazaUnPeriodoIncompletoOInvalidoSinPreguntar)
{
    Inserta_Filas();
    Abre();
    struct Caso { const char* mes; const char* anio; const char* holgura; const QString* mensaje; };
    // The first three cases lack one or two values and get the message about all three; the others
    // are complete and fail on the month or the year. In 99/9999 the year has four digits, so the
    // month is what gets refused.
    const Caso casos[] = {
        {"5", "", "", &Mensaje_Tres},        {"", "2027", "3", &Mensaje_Tres},     {"5", "2027", "", &Mensaje_Tres},
        {"13", "2027", "3", &Mensaje_Mes},   {"0", "2027", "3", &Mensaje_Mes},     {"5", "999", "3", &Mensaje_Anio},
        {"5", "12", "3", &Mensaje_Anio},     {"99", "9999", "3", &Mensaje_Mes},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1/%2/%3").arg(QLatin1String(c.mes), QLatin1String(c.anio), QLatin1String(c.holgura)).toStdString());
        Periodo_General(c.mes, c.anio, c.holgura);
        Aplica();
        // No answer is queued, and the list must hold this message alone: the check comes before
        // the question, so an invalid period is never offered for confirmation.
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList{*c.mensaje});
        EXPECT_EQ(Periodo("IN_PARAMETRO"), QStringLiteral("1|2020|0"));
        EXPECT_EQ(Periodo("FA_PARAMETRO"), QStringLiteral("1|2020|0"));
    }
}

TEST_F(Parametros, AplicarSinFilaDeFacturacionSoloCambiaInventario)
{
    Inserta_Filas("E01", false);
    Abre();
    // 12 is the highest month allowed, and a slack of "0" counts as a value, not as a blank, so
    // the three boxes make a complete period.
    Periodo_General("12", "2026", "0");
    dialogos.Responde(Boton_Si);
    Aplica();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Pregunta_Aplicar});
    EXPECT_EQ(Periodo("IN_PARAMETRO"), QStringLiteral("12|2026|0"));
    // Applying changes existing rows and creates none, so a module without parameters stays
    // without them and no warning is given.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM FA_PARAMETRO")), QStringLiteral("0"));
}

TEST_F(Parametros, AplicarFallidoAvisaQueHayModulosSinActualizar)
{
    Inserta_Filas();
    Abre();
    Periodo_General("6", "2026", "1");
    dialogos.Responde(Boton_Si);
    {
        TablaRechaza rechazo(bd, QStringLiteral("FA_PARAMETRO"));
        Aplica();
    }
    const QStringList textos = dialogos.Toma_Textos();
    // The question, one message in between that is not compared, and the warning about the
    // modules. An ASSERT, because first() and last() need a list with elements.
    ASSERT_EQ(textos.size(), 3);
    EXPECT_EQ(textos.first(), Pregunta_Aplicar);
    EXPECT_EQ(textos.last(), Mensaje_Modulos);
    // The module updated before the refused one is undone with it.
    EXPECT_EQ(Periodo("IN_PARAMETRO"), QStringLiteral("1|2020|0"));
    EXPECT_EQ(Periodo("FA_PARAMETRO"), QStringLiteral("1|2020|0"));
    // After a failure the typed period stays in its boxes, unlike after a success, so the user can
    // try again.
    EXPECT_EQ(Caja("GEN_MES")->text(), QStringLiteral("6"));
}

TEST_F(Parametros, CodigosSeBuscanExactamenteLetraPorLetra)
{
    // 'GT' is only the beginning of 'GTQ' and must select nothing, while 'US' is a whole code that
    // also begins 'USD' and must select its own item.
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_PARAMETRO VALUES ('E01', 'GT', 'US')"));
    Inserta_Filas();
    bd->Ejecuta(QStringLiteral("UPDATE FA_PARAMETRO SET IMPUESTO_IVA = 'IV'"));
    Abre();
    // A stored code selects only its own item, never one it begins.
    EXPECT_EQ(Combo("MONEDA_BASE")->currentIndex(), -1);
    EXPECT_EQ(Combo("MONEDA_DOLAR")->currentText(), QStringLiteral("US: (U) - Dólar de prueba"));
    EXPECT_EQ(Combo("IMPUESTO_IVA")->currentIndex(), -1);
    EXPECT_EQ(Combo("CODIGO_UTILIZA")->currentText(), QStringLiteral("P: Código del proveedor"));
    // The same column with the full code now selects its item, though 'IVAX' is also listed; the
    // blank result before came from the code and not from the loading.
    bd->Ejecuta(QStringLiteral("UPDATE FA_PARAMETRO SET IMPUESTO_IVA = 'IVA'"));
    forma->Refresh_data();
    EXPECT_EQ(Combo("IMPUESTO_IVA")->currentText(), QStringLiteral("IVA: Impuesto al valor agregado"));

    forma->MODULO->setCurrentIndex(2);
    QLineEdit* venta = Caja("SAL_VTA");
    QLabel* des = Des("desSAL_VTA");
    struct Paso { char letra; const char* texto; const char* descripcion; };
    // The description follows each key: none for "V" and "VE", "Venta de mercadería" at "VEN",
    // none again at "VENE" and "Venta especial" at "VENES". A description left over from the
    // previous key would fail at the fourth step. The letters are sent in lower case and must show
    // as capitals.
    for (const Paso& p : {Paso{'v', "V", ""}, Paso{'e', "VE", ""}, Paso{'n', "VEN", "Venta de mercadería"},
                          Paso{'e', "VENE", ""}, Paso{'s', "VENES", "Venta especial"}}) {
        QTest::keyClick(venta, p.letra);
        EXPECT_EQ(venta->text(), QLatin1String(p.texto));
        EXPECT_EQ(des->text(), QString::fromUtf8(p.descripcion)) << p.texto;
    }
    struct Caso { const char* campo; const char* descripcion_de; const char* valor; const char* descripcion; };
    // Codes that begin one another are tried in turn in the same box: client "1" exists only in
    // E02 and shows nothing, then 12 and 123 must each show their own name.
    const Caso casos[] = {
        {"SAL_VTA", "desSAL_VTA", "OTRA", ""},
        {"CODIGO_VENDEDOR", "desVENDEDOR", "V1", ""},
        {"CODIGO_VENDEDOR", "desVENDEDOR", "V10", "Vendedor diez"},
        {"CODIGO_CLIENTE", "desCLIENTE", "1", ""},
        {"CODIGO_CLIENTE", "desCLIENTE", "12", "Cliente doce"},
        {"CODIGO_CLIENTE", "desCLIENTE", "123", "Cliente ciento veintitrés"},
        {"PROV_INGRESO_DEVOL", "desPROV_INGRESO_DEVOL", "7", "Proveedor siete"},
        {"PROV_INGRESO_DEVOL", "desPROV_INGRESO_DEVOL", "77", "Proveedor setenta y siete"},
        {"TIPO_INGRESO_DEVOL", "desTIPO_INGRESO_DEVOL", "DE", ""},
        {"TIPO_INGRESO_DEVOL", "desTIPO_INGRESO_DEVOL", "DEV", "Devolución de cliente"},
        {"TMOV_ENT_DEVOL", "desTMOV_ENT_DEVOL", "EN", ""},
        {"TMOV_ENT_DEVOL", "desTMOV_ENT_DEVOL", "ENT", "Entrada por traslado"},
    };
    for (const Caso& c : casos) {
        // Setting the text must refresh the description just as typing does, also on tabs that are
        // not shown. The lookup therefore cannot depend on textEdited, which Qt sends only for
        // changes made by the user.
        Caja(c.campo)->setText(QLatin1String(c.valor));
        EXPECT_EQ(Des(c.descripcion_de)->text(), QString::fromUtf8(c.descripcion)) << c.campo << " " << c.valor;
    }
    // Codes are typed in capitals; the client and supplier codes take digits only.
    forma->MODULO->setCurrentIndex(1);
    Caja("UNIDAD_MEDIDA_ST")->clear();
    QTest::keyClicks(Caja("UNIDAD_MEDIDA_ST"), QStringLiteral("uni"));
    EXPECT_EQ(Caja("UNIDAD_MEDIDA_ST")->text(), QStringLiteral("UNI"));
    QTest::keyClicks(Caja("TMOV_INGRESO"), QStringLiteral("ent"));
    EXPECT_EQ(Caja("TMOV_INGRESO")->text(), QStringLiteral("ENT"));
    forma->MODULO->setCurrentIndex(2);
    Caja("CODIGO_CLIENTE")->clear();
    // The letter is dropped and only "1" remains.
    QTest::keyClicks(Caja("CODIGO_CLIENTE"), QStringLiteral("a1"));
    EXPECT_EQ(Caja("CODIGO_CLIENTE")->text(), QStringLiteral("1"));
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
}

TEST_F(Parametros, ListasDeValoresPonenElCodigoEnElCampo)
{
    Abre();
    // The lists leave their choice on the value stack. The level is compared at the end, so a
    // value that the form did not take off, or one too many taken, would be noticed.
    const int tope = Tope_Pila();
    // Chooses the row whose column (from 1) holds the text, and accepts it.
    auto elige = [](int columna, const QString& texto, QString* titulo = nullptr) {
        // Captures by copy, as the script runs after this lambda has returned; titulo is copied as
        // a pointer, so the string it points to must still exist when the list opens.
        return [=](QDialog& d) {
            auto& lista = static_cast<FormaLista&>(d);
            if (titulo) *titulo = d.windowTitle();
            for (int i = 1; i <= lista.Registros->Total_Filas(); ++i) {
                // Trimmed because a cell may carry the padding of its column. Rows, like columns,
                // count from 1.
                if (ListaRegistros::Celda(lista.Registros->Item(i), columna).trimmed() == texto) {
                    lista.Registros->setCurrentItem(lista.Registros->Item(i));
                    QTest::keyClick(lista.Registros, Qt::Key_R, Qt::AltModifier);
                    return;
                }
            }
            ADD_FAILURE() << "sin " << texto.toStdString();
            // Closes the list when the text is not found; otherwise the dialog would stay open and
            // the test would hang instead of failing.
            d.reject();
        };
    };

    // F4 in the code field.
    forma->MODULO->setCurrentIndex(2);
    QString titulo;
    dialogos.Guion(elige(1, QStringLiteral("VEN"), &titulo));
    QTest::keyClick(Caja("SAL_VTA"), Qt::Key_F4);
    EXPECT_EQ(titulo, QStringLiteral("Lista de tipos de movimiento de inventario  (lisTIPOMOVPROD)"));
    EXPECT_EQ(Caja("SAL_VTA")->text(), QStringLiteral("VEN"));
    EXPECT_EQ(Des("desSAL_VTA")->text(), QStringLiteral("Venta de mercadería"));

    // A double click on the description opens the sellers, of this company and active.
    QStringList vendedores;
    // Captures by reference, which works because the script runs inside the double click just
    // below. It notes the sellers before choosing, since accepting closes the list.
    dialogos.Guion([&](QDialog& d) {
        auto& lista = static_cast<FormaLista&>(d);
        for (int i = 1; i <= lista.Registros->Total_Filas(); ++i)
            vendedores << ListaRegistros::Celda(lista.Registros->Item(i), 1).trimmed();
        elige(1, QStringLiteral("V10"))(d);
    });
    QTest::mouseDClick(Des("desVENDEDOR"), Qt::LeftButton);
    // 'V1' belongs to E02, so its absence shows that the list is limited to the company.
    EXPECT_EQ(vendedores, QStringList{QStringLiteral("V10")});
    EXPECT_EQ(Caja("CODIGO_VENDEDOR")->text(), QStringLiteral("V10"));
    EXPECT_EQ(Des("desVENDEDOR")->text(), QStringLiteral("Vendedor diez"));

    // The client list returns the code; the tax number chosen stays out of the field.
    dialogos.Guion(elige(3, QStringLiteral("CF"), &titulo));
    QTest::mouseDClick(Imagen("CONLIS", 13), Qt::LeftButton);
    EXPECT_EQ(titulo, QStringLiteral("Lista de clientes  (lisCLIENTE)"));
    EXPECT_EQ(Caja("CODIGO_CLIENTE")->text(), QStringLiteral("12"));
    EXPECT_EQ(Des("desCLIENTE")->text(), QStringLiteral("Cliente doce"));

    // A list closed without choosing leaves the field as it was.
    dialogos.Guion([](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    // The label opens the same list as F4 in the field or a double click on the image. Leaving it
    // with Escape must not empty the box.
    QTest::mouseDClick(Des("lblSAL_VTA"), Qt::LeftButton);
    EXPECT_EQ(Caja("SAL_VTA")->text(), QStringLiteral("VEN"));

    forma->MODULO->setCurrentIndex(3);
    dialogos.Guion(elige(1, QStringLiteral("77")));
    QTest::mouseDClick(Caja("PROV_INGRESO_DEVOL"), Qt::LeftButton);
    EXPECT_EQ(Caja("PROV_INGRESO_DEVOL")->text(), QStringLiteral("77"));
    EXPECT_EQ(Des("desPROV_INGRESO_DEVOL")->text(), QStringLiteral("Proveedor setenta y siete"));
    dialogos.Guion(elige(1, QStringLiteral("DEV"), &titulo));
    // Calls the slot directly with the index of an image: 10 stands for the cost entry type and 9,
    // below, for the movement of the returns. Renumbering the images would open the wrong list.
    forma->CONLIS_DblClick(10);
    EXPECT_EQ(titulo, QStringLiteral("Lista de tipos de ingreso con costo  (lisTIPOINGRESOCOSTO)"));
    EXPECT_EQ(Caja("TIPO_INGRESO_DEVOL")->text(), QStringLiteral("DEV"));
    dialogos.Guion(elige(1, QStringLiteral("ENT")));
    forma->CONLIS_DblClick(9);
    EXPECT_EQ(Caja("TMOV_ENT_DEVOL")->text(), QStringLiteral("ENT"));
    EXPECT_EQ(Tope_Pila(), tope);
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
}

TEST_F(Parametros, PestanasHabilitanSuPeriodoYLlevanElFoco)
{
    Abre();
    struct Caso { int pestana; const char* foco; bool general, inventario, facturacion; };
    // Starts with tab 1 and comes back to 0 last, because choosing the tab already shown sends no
    // signal and would test nothing. Tab 2 has no period of its own, so there all three groups are
    // disabled.
    for (const Caso& c : {Caso{1, "CODIGO_UTILIZA", false, true, false}, Caso{2, "SAL_VTA", false, false, false},
                          Caso{3, "IMPUESTO_IVA", false, false, true}, Caso{0, "MONEDA_BASE", true, false, false}}) {
        SCOPED_TRACE(c.pestana);
        forma->MODULO->setCurrentIndex(c.pestana);
        EXPECT_EQ(QApplication::focusWidget(), Control(c.foco));
        for (const char* n : {"GEN_MES", "GEN_ANIO", "GEN_HOLGURA", "cmdAplicar"}) EXPECT_EQ(Control(n)->isEnabled(), c.general) << n;
        // On the inventory tab the movement types are switched together with the period, whereas
        // those of the billing tab stay enabled, as TMOV_SAL_FACT shows further down.
        for (const char* n : {"MES_TRABAJO", "ANIO_TRABAJO", "HOLGURA_TRABAJO", "TMOV_SAL_TRASLADO", "TMOV_INGRESO_BONO"})
            EXPECT_EQ(Control(n)->isEnabled(), c.inventario) << n;
        for (const char* n : {"MES_TRABAJO_FAC", "ANIO_TRABAJO_FAC", "HOLGURA_TRABAJO_FAC"})
            EXPECT_EQ(Control(n)->isEnabled(), c.facturacion) << n;
        // Always enabled.
        for (const char* n : {"SAL_VTA", "TMOV_SAL_FACT", "UNIDAD_MEDIDA_ST", "PORCENTAJE_DEVOLUCION"})
            EXPECT_TRUE(Control(n)->isEnabled()) << n;
    }
    // Down and Up on the tabs move between them.
    forma->MODULO->tabBar()->setFocus();
    QTest::keyClick(forma->MODULO->tabBar(), Qt::Key_Down);
    EXPECT_EQ(forma->MODULO->currentIndex(), 1);
    // From tab 1, Up goes to 0 and then wraps round to 3, the last. The focus must be put back on
    // the tabs each time, since changing tab takes it to a field.
    for (int esperada : {0, 3}) {
        forma->MODULO->tabBar()->setFocus();
        QTest::keyClick(forma->MODULO->tabBar(), Qt::Key_Up);
        EXPECT_EQ(forma->MODULO->currentIndex(), esperada);
    }
    // After a save the tab shown keeps its fields enabled and takes the focus to its first field.
    Llena_Todo();
    forma->MODULO->setCurrentIndex(1);
    // The focus starts on a field that is not the first, so finding it on CODIGO_UTILIZA
    // afterwards shows that the save moved it.
    Caja("MES_TRABAJO")->setFocus();
    Alt('R');
    EXPECT_EQ(Filas(), 4);
    EXPECT_EQ(QApplication::focusWidget(), Control("CODIGO_UTILIZA"));
    EXPECT_TRUE(Control("MES_TRABAJO")->isEnabled());
}

TEST_F(Parametros, CancelarEscapeYAltLCierranGuardandoLaPosicion)
{
    // Escape in a field, the Alt key and the toolbar button. The lambdas look up the form when
    // they are called, so each one works on the form opened in its own round.
    const std::function<void()> cierres[] = {
        [this] { QTest::keyClick(Caja("UNIDAD_MEDIDA_ST"), Qt::Key_Escape); },
        [this] { Alt('L'); },
        [this] { forma->Botones->actions().value(1)->trigger(); },
    };
    for (const auto& cierra : cierres) {
        // Cleared on each round, so the "Top" read below was written by this close and not by the
        // one before.
        Borra_Configuracion(Seccion);
        Abre();
        Llena_Todo();
        cierra();
        QApplication::processEvents();
        QTest::qWait(0);
        // processEvents does not normally carry out the deletions requested with deleteLater, so
        // they are sent explicitly; without this the form could still exist at the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(forma.isNull());
        EXPECT_FALSE(Lee_Configuracion(Seccion, QStringLiteral("Top")).isEmpty());
        // The form was completely filled and valid, so a close that also saved would leave four
        // rows here.
        EXPECT_EQ(Filas(), 0);
    }
}

TEST_F(Parametros, DentroDeLaVentanaPrincipalSinMinimizarNiMaximizar)
{
    QMdiArea area;
    // Created here instead of with Abre because it has to live inside a subwindow. It is kept in
    // the fixture's pointer, which turns null when the form is destroyed and so allows the last
    // check.
    forma = new manPARAMETRO;
    QMdiSubWindow* sub = area.addSubWindow(forma);
    area.show();
    sub->show();
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(sub->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(forma->Modo_Forma, 3);
    // GTQ, US and USD: the lists are loaded inside the main window's area just as in a form opened
    // by Abre.
    EXPECT_EQ(forma->findChild<QComboBox*>(QStringLiteral("MONEDA_BASE"))->count(), 3);
    EXPECT_TRUE(QMetaObject::invokeMethod(forma, "Refresh_data"));
    // Closing the subwindow must take the form with it; the deletion is deferred, so the next line
    // forces it before the pointer is checked.
    sub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(forma.isNull());
}

}  // namespace
