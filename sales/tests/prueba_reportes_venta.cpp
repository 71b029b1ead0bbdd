// The sales report dialogs of KVL_FA: what each shows when it opens and keeps for the next time,
// the formulas, selection and batch each print makes, what they refuse, and the reports they print
// from invoices the invoice procedures posted.
#include "frame/db/Conexion.h"
#include "frame/reports/MotorReporte.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Login.h"
#include "frame/ui/Sistema.h"
#include "sales/pcrCOMISION.h"
#include "sales/pcrVENTA_FP.h"
#include "sales/pcrVENTA_SF.h"
#include "sales/tests/MenuPrueba.h"
#include "tests/support/DatosReportesVenta.h"
#include "tests/support/FormaModo.h"
#include "tests/support/ImpresionPrueba.h"
#include "tests/support/VentanaPrueba.h"
#include "tests/support/VentanasHijas.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

using KVL_FA::frmMenu_FA;

namespace {

// What one print handed the report engine, and the text it laid out.
struct Impresion {
    // Base name of the template: folder and final extension are stripped, so a path ending in
    // FA_Venta_SF.rpt is kept as FA_Venta_SF.
    QString plantilla;
    QString seleccion;
    QString titulo;
    // Holds the non-empty formulas alone, so an index here counts filled entries and can differ
    // from the slot in the control's own list.
    QStringList formulas;
    // Lines as laid out, with their column padding. Searches go through Linea, which collapses the
    // blanks, or simplify the line themselves.
    QStringList lineas;
    // Turned true inside the preview's script and nowhere else, so false means that no preview
    // opened and mensajes holds what was shown in its place.
    bool hecha = false;
    // The messages shown when it printed nothing.
    QStringList mensajes;
};

// Shared ground for the dialog tests: it opens a form in a mode, sets the two-month period the
// expected figures rest on, prints through the keyboard and searches the resulting text.
class ReportesVentaFA : public PruebaReportesVenta {
protected:
    void SetUp() override
    {
        PruebaReportesVenta::SetUp();
        // These strings must match the settings sections letter by letter, leading blank included,
        // because the tests read and write stored values under the same names. The last one,
        // without blank or class name, is where the stock dialog keeps its check boxes.
        Prepara({"Comisión directa por vendedor  (pcrCOMISION)", " Volumen de venta por: sucursal/familia/marca (pcrVENTA_SF)",
                 " Evolución de venta por: sucursal/familia/marca (pcrVENTA_SF)",
                 " Productos mejor vendidos por familia (pcrVENTA_FP)", " Existencia y ventas por familia - género (pcrVENTA_FP)",
                 "Existencia y ventas por familia - género"});
        // The date mask, the text of the date fields and the impossible date typed in a later test
        // are all expected day first, so the format has to be in place before a form opens.
        Formato_Fecha = QStringLiteral("dd/MM/yyyy");
    }
    // A dialog made as the main window makes it: the mode (0 for none) pushed first.
    template <typename Forma> Forma* Abre(int modo = 0)
    {
        Intercambio intercambio;
        // A mode of zero or less leaves the stack untouched, which suits the commission dialog,
        // opened here without a mode.
        if (modo > 0) Apila_Valor(modo);
        return PruebaReporte::Abre<Forma>();
    }
    template <typename Forma> void Periodo(Forma* forma)
    {
        // Two whole months, so that the monthly reports have a previous month to compare with and
        // one branch (S2) has a month without sales.
        forma->FEC_INI->setDate(QDate(2026, 3, 1));
        forma->FEC_FIN->setDate(QDate(2026, 4, 30));
    }
    // Alt+R (or another key) on the dialog; what reached the report engine when its preview opened.
    Impresion Imprime(QWidget* forma, Qt::Key tecla = Qt::Key_R, Qt::KeyboardModifiers mods = Qt::AltModifier)
    {
        Impresion r;
        // The script is registered before the key is pressed because the preview opens, and has to
        // be dismissed, while the key press is still being handled. It captures r by reference, so
        // it may run only during this call.
        dialogos.Guion([&r](QDialog& d) {
            const ControlReporte* c = Forma_Principal->CReport();
            r.hecha = true;
            r.plantilla = QFileInfo(c->ReportFileName).completeBaseName();
            r.seleccion = c->SelectionFormula;
            r.titulo = c->WindowTitle;
            // Blank slots are skipped so that a test can compare the whole list, or expect it
            // empty, without knowing how many slots the control reserves.
            for (const QString& f : c->Formulas)
                if (!f.isEmpty()) r.formulas << f;
            r.lineas = c->Texto().split(QLatin1Char('\n'));
            // Closes the preview once its contents are copied, which lets the key press below
            // return.
            d.reject();
        });
        QTest::keyClick(forma, tecla, mods);
        if (!r.hecha) {
            // Without a preview the reason is in the message boxes. They are taken here so that
            // they don't show up in a later check, and the leftover script is cleared because it
            // still refers to the local r.
            r.mensajes = dialogos.Toma_Textos();
            dialogos.Limpia();
        }
        return r;
    }
    static QString Linea(const QStringList& lineas, const QString& contiene)
    {
        // The first match wins and the search text must use single blanks. Where several lines
        // share a label, callers add the start of the figure: "2026-04 398" picks the April of S1
        // and not that of S2. No match gives an empty string.
        for (const QString& l : lineas)
            if (l.simplified().contains(contiene)) return l.simplified();
        return {};
    }
    static QStringList Imagenes(QWidget* forma)
    {
        QStringList r;
        // The pictures share the object name IMG, so the accessible name tells them apart.
        // isVisible also requires the form itself to be shown, hence this works on an open dialog
        // only.
        for (QLabel* l : forma->findChildren<QLabel*>(QStringLiteral("IMG")))
            if (l->isVisible()) r << l->accessibleName();
        return r;
    }
    // The server process number of the connection, which the prints use as ID_PROCESO for their
    // work rows. It stays the same for as long as the connection does, so it can be read before or
    // after a print.
    static QString Proceso() { return Obtiene_Valor(QStringLiteral("SELECT pg_backend_pid()")); }
};

TEST_F(ReportesVentaFA, LaComisionAbreConSusValoresYLosRecuerda)
{
    // Another form queries; this one's mode lets Enter print.
    FormaModo otra(4);
    auto* forma = Abre<pcrCOMISION>();
    EXPECT_EQ(forma->Modo_Forma, 3);
    EXPECT_EQ(otra.Modo_Forma, 4);
    EXPECT_EQ(forma->windowTitle(), QStringLiteral("Comisión directa por vendedor  (pcrCOMISION)"));
    EXPECT_TRUE(forma->optRESUMEN->isChecked());
    // The entries' order matters below: index 0 is the comparison currency and index 1 the local
    // one, the opening choice.
    EXPECT_EQ(Entradas(forma->MONEDA), (QStringList{QStringLiteral("C: Moneda de comparación"), QStringLiteral("L: Moneda local")}));
    EXPECT_EQ(forma->MONEDA->currentIndex(), 1);
    EXPECT_EQ(forma->COMISION->text(), QStringLiteral("2.00"));
    EXPECT_EQ(forma->BASE->currentText(), QStringLiteral("N: Venta neta"));
    EXPECT_EQ(forma->FEC_INI->date(), QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
    EXPECT_EQ(forma->FEC_FIN->date(), QDate::currentDate());
    auto* mascara = forma->findChild<QLabel*>(QStringLiteral("lblMASK"));
    ASSERT_TRUE(mascara);
    EXPECT_EQ(mascara->text(), QStringLiteral("(DD/MM/YYYY)"));
    // The dates show in that order.
    EXPECT_EQ(forma->FEC_FIN->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // Every caption reaches its control.
    for (const char* nombre : {"lblFEC_INI", "lblFEC_FIN", "lblMONEDA", "lblCOMISION", "lblBASE"})
        EXPECT_TRUE(forma->findChild<QLabel*>(QLatin1String(nombre))->buddy()) << nombre;

    Periodo(forma);
    Impresion r = Imprime(forma, Qt::Key_Return, Qt::NoModifier);
    ASSERT_TRUE(r.hecha);
    EXPECT_EQ(r.plantilla, QStringLiteral("FA_Comision_Resumen"));
    EXPECT_EQ(r.titulo, QStringLiteral("Comisiones sobre ventas"));
    EXPECT_EQ(r.seleccion, QString());
    // The commission travels as the unquoted text of its field, the choices as the quoted letter
    // before the colon, and the dates as Date(year,month,day) whatever the display format is.
    EXPECT_EQ(r.formulas, (QStringList{QStringLiteral("_EMPRESA='E01'"), QStringLiteral("_FECHA_INI=Date(2026,3,1)"),
                                       QStringLiteral("_FECHA_FIN=Date(2026,4,30)"), QStringLiteral("_LOCAL_COMPARACION='L'"),
                                       QStringLiteral("_COMISION=2.00"), QStringLiteral("_BRUTA_NETA='N'")}));
    // Invoices and B-1: 171.00 + 228.00 + 408.50, at 2 % each 3.42 + 4.56 + 8.17.
    EXPECT_EQ(Linea(r.lineas, QStringLiteral("V1 Vendedor")), QStringLiteral("V1 Vendedor 3 807.50 16.15")) << r.lineas.join('\n').toStdString();

    // The detail in the comparison currency: each invoice at its rate (171.00 / 8 = 21.38).
    forma->optDETALLE->setChecked(true);
    // Changes the currency to C without reopening the form, so the next print has to read the
    // controls again.
    forma->MONEDA->setCurrentIndex(0);
    r = Imprime(forma);
    EXPECT_EQ(r.plantilla, QStringLiteral("FA_Comision_Detalle"));
    EXPECT_EQ(r.formulas.at(3), QStringLiteral("_LOCAL_COMPARACION='C'"));
    // The commission comes from the converted amount: 171.00 / 8 = 21.375, shown as 21.38, and 2 %
    // of it is 0.4275, shown as 0.43.
    EXPECT_EQ(Linea(r.lineas, QStringLiteral("02/03/2026")), QStringLiteral("02/03/2026 S1 A 1 Cliente 21.38 0.43"));
    // Agrees with the summary in local currency: 807.50 / 8 = 100.94, and 2 % of that is 2.02.
    EXPECT_EQ(Linea(r.lineas, QStringLiteral("Total del vendedor")), QStringLiteral("Total del vendedor 100.94 2.02"));

    // Typed values are kept for the next opening; the company and dates are not.
    forma->COMISION->setFocus();
    // Selecting the old text first makes the typed digits replace 2.00 instead of being added to
    // it.
    forma->COMISION->selectAll();
    QTest::keyClicks(forma->COMISION, QStringLiteral("150"));
    // The limit is checked while typing: 1 and 15 are accepted, and the final 0 would make 150, so
    // that key is refused with the message and 15 stays.
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("El máximo valor que puede ingresar es: 100")});
    EXPECT_EQ(forma->COMISION->text(), QStringLiteral("15"));
    forma->BASE->setCurrentIndex(0);
    // Closing is what stores the values, so the reopened form below shows whether they were kept.
    forma->close();
    forma = Abre<pcrCOMISION>();
    EXPECT_EQ(forma->COMISION->text(), QStringLiteral("15"));
    EXPECT_EQ(forma->BASE->currentText(), QStringLiteral("B: Venta bruta (valores con IVA)"));
    // The currency had been left on index 0 and the detail option ticked, so finding local
    // currency and summary here shows that neither is remembered, unlike the percentage and the
    // base.
    EXPECT_EQ(forma->MONEDA->currentIndex(), 1);
    EXPECT_TRUE(forma->optRESUMEN->isChecked());
}

TEST_F(ReportesVentaFA, LaComisionPasaLoQueTieneYRechazaUnPorcentajeQueNoEsNumero)
{
    const QString seccion = QStringLiteral("Comisión directa por vendedor  (pcrCOMISION)");
    // Stored before the form is built, since opening is when the settings are read. X matches no
    // entry of the base list and the percentage is stored blank.
    Guarda_Configuracion(seccion, QStringLiteral("BASE"), QStringLiteral("X"));
    Guarda_Configuracion(seccion, QStringLiteral("COMISION"), QString());
    auto* forma = Abre<pcrCOMISION>();
    // An unknown stored base leaves the list without a selection, and a blank stored percentage
    // stays blank; neither falls back to the opening defaults of N and 2.00.
    EXPECT_EQ(forma->BASE->currentIndex(), -1);
    EXPECT_EQ(forma->COMISION->text(), QString());
    // A first date after the last is printed as asked: nothing sold, the notice of the report.
    forma->FEC_INI->setDate(QDate(2026, 5, 1));
    forma->FEC_FIN->setDate(QDate(2026, 3, 1));
    QTest::keyClick(forma, Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No se encontró información para: COMISIONES SOBRE VENTAS")});
    // Slots 4 and 5 are the percentage and the base. Blank and unselected values go out as Null,
    // without quotes, and the formulas are already filled in when the report finds no rows.
    EXPECT_EQ(ventana.CReport()->Formulas.mid(4, 2), (QStringList{QStringLiteral("_COMISION=Null"), QStringLiteral("_BRUTA_NETA=Null")}));
    // Without a base nothing is summed as commission.
    Periodo(forma);
    Impresion r = Imprime(forma);
    // The three documents are still counted; the two amount columns print blank, so the simplified
    // line ends at the 3.
    EXPECT_EQ(Linea(r.lineas, QStringLiteral("V1 Vendedor")), QStringLiteral("V1 Vendedor 3"));

    forma->COMISION->setText(QStringLiteral("abc"));
    QTest::keyClick(forma, Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Se detectó que ha ingresado un valor que no es numérico: abc")});
    // The refusal also puts the focus back on the offending field.
    EXPECT_EQ(forma->focusWidget(), forma->COMISION);

    // A template that is not in the report folder.
    forma->COMISION->setText(QStringLiteral("2.00"));
    // An existing but empty folder, so that the lookup fails on the template and not on the path.
    QTemporaryDir vacia;
    Ruta_Reportes = vacia.path() + QLatin1Char('/');
    QTest::keyClick(forma, Qt::Key_R, Qt::AltModifier);
    // Built from the same Ruta_Reportes the dialog uses, because the temporary folder has a
    // different name on each run.
    const QString falta = QStringLiteral("No se puede localizar el archivo: ") + Ruta_Reportes
        + QStringLiteral("FA_Comision_Resumen.rpt REVISE LA INFORMACION EN EL ARCHIVO INI.");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{falta});
    // Alt+L closes it.
    QPointer<pcrCOMISION> viva(forma);
    QTest::keyClick(forma, Qt::Key_L, Qt::AltModifier);
    // Closing only schedules the deletion. Delivering the deferred event here destroys the form,
    // and the QPointer turns null as proof.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viva.isNull());
}

TEST_F(ReportesVentaFA, ElVolumenComparaSucursalesFamiliasYMarcas)
{
    auto* forma = Abre<pcrVENTA_SF>(1);
    EXPECT_EQ(forma->windowTitle(), QStringLiteral(" Volumen de venta por: sucursal/familia/marca (pcrVENTA_SF)"));
    EXPECT_EQ(Imagenes(forma), QStringList{QStringLiteral("IMG(0)")});
    EXPECT_TRUE(forma->optTIENDAS->isChecked());
    EXPECT_TRUE(forma->optMONTOS->isChecked());
    EXPECT_EQ(Entradas(forma->CODIGO_TIENDA), (QStringList{QStringLiteral("S1   : Central"), QStringLiteral("S2   : Norte")}));
    EXPECT_EQ(Entradas(forma->CODIGO_TIENDA_F), Entradas(forma->CODIGO_TIENDA));
    // The range opens from the first branch to the last, so an untouched form covers both
    // branches.
    EXPECT_EQ(forma->CODIGO_TIENDA->currentIndex(), 0);
    EXPECT_EQ(forma->CODIGO_TIENDA_F->currentIndex(), 1);
    // Comparing branches has no use for the second range, so its lists are disabled and left
    // without a selection until families or brands are chosen.
    EXPECT_FALSE(forma->FILTRO_INI->isEnabled());
    EXPECT_EQ(forma->FILTRO_INI->currentIndex(), -1);
    EXPECT_EQ(forma->lblCODIGO_TIENDA->text(), QStringLiteral("Sucursal inicial :"));

    Periodo(forma);
    Impresion r = Imprime(forma);
    ASSERT_TRUE(r.hecha);
    EXPECT_EQ(r.plantilla, QStringLiteral("FA_Venta_SF"));
    EXPECT_EQ(r.titulo, QStringLiteral("Volumen de venta por: sucursal/familia/marca"));
    // The work table is shared between connections, and this condition restricts the report to the
    // rows of the current one.
    EXPECT_EQ(r.seleccion, QStringLiteral("{RPT_VENTA_SF.ID_PROCESO} = ") + Proceso());
    EXPECT_EQ(r.formulas, QStringList{QStringLiteral("_ENTIDAD='SUCURSAL'")});
    EXPECT_TRUE(Linea(r.lineas, QStringLiteral("VOLUMEN DE VENTA POR:")).startsWith(QStringLiteral("VOLUMEN DE VENTA POR: SUCURSAL")));
    EXPECT_EQ(Linea(r.lineas, QStringLiteral("Central")), QStringLiteral("S1 Central"));
    // The percentage is the branch's share of the month: April sold 398.26 in S1 and 457.52 in S2,
    // 855.78 together, and 398.26 / 855.78 = 46.54 %.
    EXPECT_EQ(Linea(r.lineas, QStringLiteral("2026-04 398")), QStringLiteral("2026-04 398.26 46.54"));
    // March adds 191.52 to S1's April: 191.52 + 398.26 = 589.78, which is 56.31 % of the general
    // total of 1,047.30.
    EXPECT_EQ(Linea(r.lineas, QStringLiteral("Total 589")), QStringLiteral("Total 589.78 56.31"));
    // The volume asks only for the months sold in: S2 has no March line.
    EXPECT_EQ(Linea(r.lineas, QStringLiteral("2026-03 0.00")), QString());
    EXPECT_EQ(Linea(r.lineas, QStringLiteral("Total general")), QStringLiteral("Total general 1,047.30"));

    // Families: the range of families, one branch or all (all chosen), no final branch.
    forma->optFAMILIAS->setChecked(true);
    // Choosing the option refills the range lists at once; the test makes no call to Refresh_data.
    EXPECT_EQ(Entradas(forma->FILTRO_INI), (QStringList{QStringLiteral("FA   : Familia"), QStringLiteral("FB   : Pantalones")}));
    EXPECT_EQ(Entradas(forma->FILTRO_FIN), Entradas(forma->FILTRO_INI));
    EXPECT_EQ(forma->FILTRO_INI->currentIndex(), 0);
    EXPECT_EQ(forma->FILTRO_FIN->currentIndex(), 1);
    EXPECT_TRUE(forma->FILTRO_INI->isEnabled());
    EXPECT_EQ(forma->lblFILTRO_INI->text(), QStringLiteral("Familia inicial :"));
    EXPECT_EQ(forma->lblCODIGO_TIENDA->text(), QStringLiteral("Sucursal :"));
    // The entry for all branches has a blank code, padded to line up with the real ones. It
    // becomes the selection when the form leaves the branch comparison.
    EXPECT_EQ(forma->CODIGO_TIENDA->currentText(), QStringLiteral("     : Todas las sucursales"));
    EXPECT_FALSE(forma->CODIGO_TIENDA_F->isVisible());
    forma->optUNIDADES->setChecked(true);
    r = Imprime(forma);
    EXPECT_EQ(r.formulas, QStringList{QStringLiteral("_ENTIDAD='FAMILIA'")});
    EXPECT_EQ(Linea(r.lineas, QStringLiteral("Pantalones")), QStringLiteral("FB Pantalones"));
    // The line goes on after the unit, so only its first 20 characters, exactly the length of
    // "Valores en: Unidades", are compared.
    EXPECT_EQ(Linea(r.lineas, QStringLiteral("Valores en:")).left(20), QStringLiteral("Valores en: Unidades"));
    // Reads the work rows themselves: two months for FA (2 and 7 units) and one for FB. The branch
    // rows of the earlier print are gone, so a print replaces those of its own process. The code
    // is trimmed because its column pads it, and ordering by value as well keeps the two FA rows
    // in a fixed order.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_ENTIDAD) || '=' || VALOR::numeric(9,2), ',' ORDER BY CODIGO_ENTIDAD, VALOR) "
                                       "FROM RPT_VENTA_SF WHERE ID_PROCESO = ") + Proceso()),
              QStringLiteral("FA=2.00,FA=7.00,FB=4.00"));

    // Brands, then back to branches: the all-branches entry goes, the final branch comes back.
    forma->optMARCAS->setChecked(true);
    EXPECT_EQ(forma->lblFILTRO_FIN->text(), QStringLiteral("Marca final :"));
    EXPECT_EQ(Entradas(forma->FILTRO_INI), (QStringList{QStringLiteral("MA   : Marca"), QStringLiteral("MB   : Otra")}));
    // The two branches plus the entry for all of them, which is why index 1 below is S1.
    EXPECT_EQ(forma->CODIGO_TIENDA->count(), 3);
    forma->CODIGO_TIENDA->setCurrentIndex(1);
    // The final brand is still MB, so moving the initial one there narrows the range to that
    // single brand.
    forma->FILTRO_INI->setCurrentIndex(1);
    r = Imprime(forma);
    EXPECT_EQ(r.formulas, QStringList{QStringLiteral("_ENTIDAD='MARCA'")});
    EXPECT_EQ(Linea(r.lineas, QStringLiteral("Otra")), QStringLiteral("MB Otra"));
    // The search is case sensitive: the headings write MARCA in capitals, and the name of brand MA
    // would be the line found if it had been printed.
    EXPECT_EQ(Linea(r.lineas, QStringLiteral("Marca")), QString());
    forma->optTIENDAS->setChecked(true);
    EXPECT_EQ(Entradas(forma->CODIGO_TIENDA), (QStringList{QStringLiteral("S1   : Central"), QStringLiteral("S2   : Norte")}));
    EXPECT_TRUE(forma->CODIGO_TIENDA_F->isVisible());
    // The final branch returns set to the last one again, not merely visible.
    EXPECT_EQ(forma->CODIGO_TIENDA_F->currentIndex(), 1);
    EXPECT_FALSE(forma->FILTRO_INI->isEnabled());

    // Another company without branches, in the families state: only the all-branches entry.
    forma->optFAMILIAS->setChecked(true);
    ventana.empresa = QStringLiteral("E02");
    // Refills the lists for the new company without changing the chosen option, so the form stays
    // in the families state.
    forma->Refresh_data();
    EXPECT_EQ(Entradas(forma->CODIGO_TIENDA), QStringList{QStringLiteral("     : Todas las sucursales")});
    EXPECT_EQ(forma->FILTRO_INI->count(), 0);
    // Whether the range is enabled depends on the option chosen, not on whether the lists have
    // entries.
    EXPECT_TRUE(forma->FILTRO_INI->isEnabled());
    // A company that does not exist: the database's refusal, nothing printed.
    ventana.empresa = QStringLiteral("ZZ");
    r = Imprime(forma);
    EXPECT_FALSE(r.hecha);
    EXPECT_EQ(r.mensajes, QStringList{QStringLiteral("La empresa ZZ no existe")});
}

TEST_F(ReportesVentaFA, LaEvolucionYElComparativoCompletanLosMeses)
{
    auto* evolucion = Abre<pcrVENTA_SF>(2);
    // The picture's number is the mode less one: mode 1 shows IMG(0) and mode 2 shows IMG(1).
    EXPECT_EQ(Imagenes(evolucion), QStringList{QStringLiteral("IMG(1)")});
    Periodo(evolucion);
    Impresion r = Imprime(evolucion);
    EXPECT_EQ(r.plantilla, QStringLiteral("FA_Venta_Evolucion"));
    // Here the percentage is the growth over the previous month, not a share: S1 went from 191.52
    // to 398.26, and 206.74 / 191.52 = 107.95 %. The same amount carries 46.54 in the volume
    // report.
    EXPECT_EQ(Linea(r.lineas, QStringLiteral("2026-04 398")), QStringLiteral("2026-04 398.26 107.95"));
    // Every month of the period, S2's March too.
    EXPECT_EQ(Linea(r.lineas, QStringLiteral("2026-03 0.00")), QStringLiteral("2026-03 0.00"));

    // Opened while the evolution form is still up: the mode belongs to the form, so both coexist.
    auto* comparativo = Abre<pcrVENTA_SF>(3);
    EXPECT_EQ(comparativo->windowTitle(), QStringLiteral(" Comparativo de venta entre: sucursales/familias/marcas (pcrVENTA_SF)"));
    Periodo(comparativo);
    r = Imprime(comparativo);
    EXPECT_EQ(r.plantilla, QStringLiteral("FA_Venta_Comparativo"));
    // The two branches' rows are looked up by position after the heading of April, because the
    // order of the rows is what is being tested.
    qsizetype abril = 0;
    while (abril < r.lineas.size() && !r.lineas.at(abril).simplified().startsWith(QStringLiteral("Mes: 2026-04"))) ++abril;
    // Stops the test before the two at() calls below if the heading is missing or too close to the
    // end of the text.
    ASSERT_LT(abril + 2, r.lineas.size());
    // Within a month the larger amount comes first, so S2 with 457.52 precedes S1 with 398.26
    // although its code is higher.
    EXPECT_EQ(r.lineas.at(abril + 1).simplified(), QStringLiteral("S2 Norte 457.52 53.46"));
    EXPECT_EQ(r.lineas.at(abril + 2).simplified(), QStringLiteral("S1 Central 398.26 46.54"));

    // Each mode keeps its own value option; an unknown one selects the comparison currency.
    evolucion->optUNIDADES->setChecked(true);
    evolucion->close();
    // The section is the window title of mode 1, blank in front included; the value goes in before
    // that mode is opened again.
    Guarda_Configuracion(QStringLiteral(" Volumen de venta por: sucursal/familia/marca (pcrVENTA_SF)"), QStringLiteral("VALOR"),
                         QStringLiteral("Z"));
    EXPECT_TRUE(Abre<pcrVENTA_SF>(2)->optUNIDADES->isChecked());
    EXPECT_TRUE(Abre<pcrVENTA_SF>(1)->optMONTO_COMPARA->isChecked());
    // Another mode: no title, no template, no picture.
    auto* otro = Abre<pcrVENTA_SF>(7);
    EXPECT_TRUE(otro->Plantilla().isEmpty());
    EXPECT_TRUE(Imagenes(otro).isEmpty());
}

// Enter prints only while the form is not in query mode.
TEST_F(ReportesVentaFA, EnterNoImprimeEnModoConsulta)
{
    auto* forma = Abre<pcrVENTA_SF>(1);
    Periodo(forma);
    // Mode 4 holds back Enter alone. Alt+R still prints two steps below, and Enter prints again
    // once the mode is back at 3.
    forma->Modo_Forma = 4;
    QTest::keyClick(forma, Qt::Key_Return);
    EXPECT_TRUE(dialogos.Sin_Pendientes());
    EXPECT_TRUE(Imprime(forma).hecha);
    forma->Modo_Forma = 3;
    EXPECT_TRUE(Imprime(forma, Qt::Key_Return, Qt::NoModifier).hecha);
}

// A date the calendar lacks, typed into the period, is refused and nothing runs.
TEST_F(ReportesVentaFA, UnaFechaImposibleNoSeImprime)
{
    auto* forma = Abre<pcrVENTA_SF>(1);
    // Starting from January 31st lets the month be overtyped with 02 while the day stays 31, which
    // no single setDate call could produce.
    forma->FEC_FIN->setDate(QDate(2026, 1, 31));
    forma->FEC_FIN->setFocus();
    forma->FEC_FIN->setSelectedSection(QDateTimeEdit::MonthSection);
    QTest::keyClicks(forma->FEC_FIN, QStringLiteral("02"));
    // The field keeps the impossible text instead of correcting it to a real day. Without that the
    // refusal below would never be reached, so the test stops here if it fails.
    ASSERT_EQ(forma->FEC_FIN->text(), QStringLiteral("31/02/2026"));
    // The work table is emptied first, so that finding no rows afterwards proves the refusal came
    // before the report's rows were made.
    bd->Ejecuta(QStringLiteral("DELETE FROM RPT_VENTA_SF"));
    const Impresion r = Imprime(forma);
    EXPECT_FALSE(r.hecha);
    EXPECT_EQ(r.mensajes, QStringList{QStringLiteral("Se detectó que ha ingresado una fecha que no es válida: 31/02/2026")});
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM RPT_VENTA_SF")), QStringLiteral("0"));
}

TEST_F(ReportesVentaFA, LosMejoresVendidosDeCadaFamilia)
{
    auto* forma = Abre<pcrVENTA_FP>(2);
    EXPECT_EQ(forma->windowTitle(), QStringLiteral(" Productos mejor vendidos por familia (pcrVENTA_FP)"));
    EXPECT_EQ(Imagenes(forma), QStringList{QStringLiteral("IMG(1)")});
    EXPECT_TRUE(forma->REGS->isVisible());
    EXPECT_EQ(forma->REGS->text(), QStringLiteral("7"));
    EXPECT_EQ(forma->lblREGS->buddy(), forma->REGS);
    EXPECT_FALSE(forma->frmOTRA_OPC->isVisible());
    EXPECT_EQ(Entradas(forma->CODIGO_TIENDA), (QStringList{QStringLiteral("     : Todas las sucursales"), QStringLiteral("S1   : Central"),
                                                           QStringLiteral("S2   : Norte")}));
    EXPECT_EQ(forma->CODIGO_TIENDA->currentIndex(), 0);
    EXPECT_EQ(forma->CODIGO_FAMILIA->currentIndex(), 0);
    EXPECT_EQ(forma->CODIGO_FAMILIA_F->currentText(), QStringLiteral("FB   : Pantalones"));
    Periodo(forma);
    // The limit applies within a family, not to the whole report: with 1, the report reads two
    // rows, one for FA and one for FB.
    forma->REGS->setText(QStringLiteral("1"));

    // The preview, as the user would save it: a PDF with the rows.
    QTemporaryDir salida;
    const QString pdf = salida.filePath(QStringLiteral("mejores.pdf"));
    // Registered before the key press, since the preview has to be answered while the print is
    // still running.
    Vista_Previa_PDF(dialogos, pdf);
    const QString proceso = Proceso();
    QTest::keyClick(forma, Qt::Key_R, Qt::AltModifier);
    // A rough floor on the size, enough to tell a real document from an empty or missing file, for
    // which size() gives 0.
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    const ControlReporte* c = ventana.CReport();
    EXPECT_EQ(QFileInfo(c->ReportFileName).completeBaseName(), QStringLiteral("FA_Venta_Mejores"));
    EXPECT_EQ(c->SelectionFormula, QStringLiteral("{RPT_VENTA_FP.ID_PROCESO} = ") + proceso);
    EXPECT_EQ(c->WindowTitle, QStringLiteral("Productos mejor vendidos por familia"));
    EXPECT_EQ(c->RecordsRead, 2);
    const QStringList lineas = c->Texto().split(QLatin1Char('\n'));
    // The share is taken over the whole family, products beyond the limit included: 574.56 /
    // 717.06 = 80.13 %, although the remaining 142.50 is not listed.
    EXPECT_EQ(Linea(lineas, QStringLiteral("Camisa")), QStringLiteral("1 P1 Camisa 574.56 80.13"));
    EXPECT_EQ(Linea(lineas, QStringLiteral("Total de la familia 717")), QStringLiteral("Total de la familia 717.06"));

    // One branch, every product (blank), in units.
    forma->CODIGO_TIENDA->setCurrentIndex(1);
    // A blank count means no limit, so the second product of FA appears as well.
    forma->REGS->clear();
    forma->optUNIDADES->setChecked(true);
    Impresion r = Imprime(forma);
    // Equal quantities share a rank: both products sold 3 units in S1, so both are numbered 1,
    // with half of the family's 6 units.
    EXPECT_EQ(Linea(r.lineas, QStringLiteral("Libro")), QStringLiteral("1 PX Libro 3.00 50.00"));
    EXPECT_EQ(Linea(r.lineas, QStringLiteral("Camisa")), QStringLiteral("1 P1 Camisa 3.00 50.00"));
    EXPECT_TRUE(r.formulas.isEmpty());

    // A remembered count that is no number.
    forma->REGS->setText(QStringLiteral("x1"));
    QTest::keyClick(forma, Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Se detectó que ha ingresado un valor que no es numérico: x1")});
    forma->REGS->setText(QStringLiteral("3"));
    forma->close();
    forma = Abre<pcrVENTA_FP>(2);
    EXPECT_EQ(forma->REGS->text(), QStringLiteral("3"));
    EXPECT_TRUE(forma->optUNIDADES->isChecked());
    // The branch had been changed to S1 but opens on all branches again, while the count and the
    // units option are kept.
    EXPECT_EQ(forma->CODIGO_TIENDA->currentIndex(), 0);
}

TEST_F(ReportesVentaFA, LaExistenciaConVentasGuardaSusCasillasBajoSuTitulo)
{
    auto* forma = Abre<pcrVENTA_FP>(3);
    EXPECT_EQ(forma->windowTitle(), QStringLiteral(" Existencia y ventas por familia - género (pcrVENTA_FP)"));
    EXPECT_EQ(Imagenes(forma), QStringList{QStringLiteral("IMG(2)")});
    EXPECT_FALSE(forma->REGS->isVisible());
    EXPECT_TRUE(forma->frmOTRA_OPC->isVisible());
    EXPECT_TRUE(forma->EXISTENCIA->isChecked());
    EXPECT_FALSE(forma->NO_APLICA->isChecked());
    EXPECT_EQ(forma->NO_APLICA->text(), QStringLiteral("Género \" NO APLICA \""));
    EXPECT_TRUE(forma->MOVS->isChecked());
    // The three boxes are set opposite to their opening state, so that on reopening a remembered
    // box differs from a default one.
    forma->EXISTENCIA->setChecked(false);
    forma->NO_APLICA->setChecked(true);
    forma->MOVS->setChecked(false);
    forma->close();
    // The check boxes are stored under the report's name, without the leading blank and class name
    // that the window title carries.
    const QString titulo = QStringLiteral("Existencia y ventas por familia - género");
    EXPECT_EQ(Lee_Configuracion(titulo, QStringLiteral("EXISTENCIA")), QStringLiteral("0"));
    EXPECT_EQ(Lee_Configuracion(titulo, QStringLiteral("NO_APLICA")), QStringLiteral("1"));
    forma = Abre<pcrVENTA_FP>(3);
    EXPECT_FALSE(forma->EXISTENCIA->isChecked());
    EXPECT_TRUE(forma->NO_APLICA->isChecked());
    // It was left unticked and opens ticked, so unlike the other two boxes this one is not
    // remembered.
    EXPECT_TRUE(forma->MOVS->isChecked());
    // A company without branches or families: empty lists.
    ventana.empresa = QStringLiteral("E02");
    forma->Refresh_data();
    // With no branches the list stays completely empty: unlike the comparison dialog in its
    // families state, no entry for all branches is added.
    EXPECT_EQ(forma->CODIGO_TIENDA->count(), 0);
    EXPECT_EQ(forma->CODIGO_FAMILIA->count(), 0);
}

// Sales by family and gender, and the stock with them, come from the sales summary's rows.
TEST_F(ReportesVentaFA, VentasPorGeneroYExistenciaConVentas)
{
    auto* genero = Abre<pcrVENTA_FP>(1);
    EXPECT_EQ(Imagenes(genero), QStringList{QStringLiteral("IMG(0)")});
    EXPECT_FALSE(genero->REGS->isVisible());
    EXPECT_FALSE(genero->frmOTRA_OPC->isVisible());
    Periodo(genero);
    // Read before printing and compared afterwards, which also shows that the print ran on the
    // same connection.
    const QString proceso = Proceso();
    Impresion r = Imprime(genero);
    ASSERT_TRUE(r.hecha) << r.mensajes.join('|').toStdString();
    EXPECT_EQ(r.plantilla, QStringLiteral("FA_Venta_Genero"));
    EXPECT_EQ(r.titulo, QStringLiteral("Ventas por familia - género"));
    EXPECT_EQ(r.seleccion, QStringLiteral("{RPT_RESUMEN_VTA.ID_PROCESO} = ") + proceso);
    EXPECT_TRUE(r.formulas.isEmpty());
    // P1 and PX have no gender, P2 is feminine (its invoices and the register day).
    EXPECT_EQ(Linea(r.lineas, QStringLiteral("FA: Familia")), QStringLiteral("FA: Familia 0.00 0.00 0.00 717.06 717.06"));
    EXPECT_EQ(Linea(r.lineas, QStringLiteral("FB: Pantalones")), QStringLiteral("FB: Pantalones 0.00 330.24 0.00 0.00 330.24"));
    // 717.06 + 330.24 = 1,047.30, the same general total that the volume report gives for this
    // period.
    EXPECT_EQ(Linea(r.lineas, QStringLiteral("Total ")), QStringLiteral("Total 0.00 330.24 0.00 717.06 1,047.30"));

    auto* existencia = Abre<pcrVENTA_FP>(3);
    Periodo(existencia);
    existencia->optUNIDADES->setChecked(true);
    existencia->NO_APLICA->setChecked(true);
    r = Imprime(existencia);
    ASSERT_TRUE(r.hecha) << r.mensajes.join('|').toStdString();
    EXPECT_EQ(r.plantilla, QStringLiteral("FA_Existencia_venta"));
    // The formula's name must be spelled exactly as here, since the template refers to it by name.
    EXPECT_EQ(r.formulas, (QStringList{QStringLiteral("_Inluye_NA=1"), QStringLiteral("_Compara=False")}));
    // Sold in units, and the stock of April 30th (the annulled invoice's goods came back later).
    auto siguiente = [&r](const QString& inicio) {
        // Finds a raw line that begins with the given text, so an indented one doesn't count. The
        // text is escaped to be taken literally, and the trailing .* is needed because a list's
        // indexOf matches the pattern against the whole line.
        const qsizetype i = r.lineas.indexOf(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(inicio) + QStringLiteral(".*")));
        // Gives the line below the one found, where a family's stock is printed, or an empty
        // string if there is no match or nothing follows it.
        return i >= 0 && i + 1 < r.lineas.size() ? r.lineas.at(i + 1).simplified() : QString();
    };
    // The 9 units are the 2 and 7 that the volume report finds for FA in the two months.
    EXPECT_EQ(Linea(r.lineas, QStringLiteral("FA: Familia")), QStringLiteral("FA: Familia Venta 0.00 0.00 0.00 9.00 9.00"));
    EXPECT_EQ(siguiente(QStringLiteral("FA: Familia")), QStringLiteral("Exist. 0.00 0.00 0.00 179.00 179.00"));
    EXPECT_EQ(siguiente(QStringLiteral("FB: Pantalones")), QStringLiteral("Exist. 0.00 18.00 0.00 0.00 18.00"));
    // Without the gender none, which leaves the totals too, and without the stock.
    existencia->NO_APLICA->setChecked(false);
    existencia->EXISTENCIA->setChecked(false);
    r = Imprime(existencia);
    EXPECT_EQ(r.formulas.first(), QStringLiteral("_Inluye_NA=0"));
    // One column fewer than before, and the total drops from 9.00 to 0.00 because everything sold
    // in FA lacked a gender.
    EXPECT_EQ(Linea(r.lineas, QStringLiteral("FA: Familia")), QStringLiteral("FA: Familia Venta 0.00 0.00 0.00 0.00"));
    // The label of the stock row is still printed; only its figures disappear.
    EXPECT_EQ(siguiente(QStringLiteral("FB: Pantalones")), QStringLiteral("Exist."));
    EXPECT_EQ(Linea(r.lineas, QStringLiteral("N/Aplica")), QString());
}

// The main window's options, by their captions, open the dialogs inside its work area with their
// buttons in sight: the commission dialog once, each chart anew in its mode.
TEST_F(ReportesVentaFA, ElMenuAbreLosReportesEnSuModo)
{
    Intercambio intercambio;
    frmMenu_FA* menu = Abre_Menu_FA(*bd);
    // The options are chosen by their captions in the menu; each keeps its one window.
    for (const char* titulo : {"Comisiones", "Comisiones", "Evolución", "Mejores", "Existencia / vta.", "Evolución", "Mejores"}) {
        QAction* opcion = Opcion_Por_Titulo(menu, titulo);
        ASSERT_NE(opcion, nullptr) << titulo;
        opcion->trigger();
    }
    // Lets the pending show and layout events run, so that the positions measured below are final.
    QApplication::processEvents();
    QStringList ventanas;
    for (QMdiSubWindow* sub : menu->Area->subWindowList()) {
        QWidget* w = sub->widget();
        ventanas << w->objectName();
        // Appends the mode to the name, since the same class serves several options and the class
        // name alone would not show which report was opened.
        if (auto* sf = qobject_cast<pcrVENTA_SF*>(w)) ventanas.last() += QString::number(sf->Modo());
        if (auto* fp = qobject_cast<pcrVENTA_FP*>(w)) ventanas.last() += QString::number(fp->Modo());
        // The window must lie wholly inside the visible work area, frame included, so that nothing
        // has to be scrolled into view.
        EXPECT_TRUE(menu->Area->viewport()->rect().contains(sub->geometry())) << w->objectName().toStdString();
        EXPECT_FALSE(sub->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        auto* forma = qobject_cast<FormaReporteVenta*>(w);
        ASSERT_TRUE(forma);
        EXPECT_TRUE(forma->Botones->isVisible());
        // The buttons' position is relative to their parent, so it is mapped to the form before
        // checking that they fit inside it without being cut off.
        EXPECT_TRUE(forma->rect().contains(QRect(forma->Botones->mapTo(forma, QPoint(0, 0)), forma->Botones->size())));
    }
    // The windows come in the order they were created, so repeated choices add nothing and don't
    // change the sequence.
    EXPECT_EQ(ventanas, (QStringList{QStringLiteral("pcrCOMISION"), QStringLiteral("pcrVENTA_SF2"), QStringLiteral("pcrVENTA_FP2"),
                                     QStringLiteral("pcrVENTA_FP3")}));
    // Nothing is left on the value stack: a mode that was pushed and not consumed could be taken
    // by the next form opened.
    EXPECT_FALSE(Desapila_Valor().isValid());
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // Forma_Principal goes back to the fixture's window before the menu is deleted, so that it
    // doesn't point at a destroyed object during teardown.
    Forma_Principal = &ventana;
    delete menu;
}

// Every report of the dialogs prints the demonstration data's posted invoices to a PDF file.
class ReportesVentaDemostracion : public PruebaKVL {};

TEST_F(ReportesVentaDemostracion, CadaReporteImprimeLasVentasDeLaDemostracion)
{
    // Declared outside the block so that the names outlive the database and the window, and the
    // final comparison runs after both are gone.
    QStringList impresos;
    {
        // The inner block sets the order of the ending: the connection is closed at its foot, and
        // only then are the window and the demonstration database destroyed.
        BaseDatosPrueba demo;
        demo.Carga_Demostracion();
        // The reports' work rows are written by a user of the system.
        demo.Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO) VALUES ('%1', 'R', 'V')")
                         .arg(demo.Usuario()));
        ASSERT_TRUE(demo.Conecta()) << dialogos.Toma_Textos().join('|').toStdString();
        VentanaPrueba ventana;
        ventana.empresa = QStringLiteral("01");
        Forma_Principal = &ventana;
        Formato_Fecha = QStringLiteral("dd/MM/yyyy");
        Ruta_Reportes = qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/reports/");
        QTemporaryDir salida;
        // Each dialog (0 commissions, 1 comparisons, 2 families) in its mode.
        const std::pair<int, int> casos[] = {{0, 0}, {0, -1}, {1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}};
        for (const auto& [dialogo, modo] : casos) {
            Intercambio intercambio;
            if (modo > 0) Apila_Valor(modo);
            // The casts give the three branches a common pointer type, which the conditional
            // operator needs.
            FormaReporteVenta* forma = dialogo == 0 ? static_cast<FormaReporteVenta*>(new pcrCOMISION)
                : dialogo == 1                      ? static_cast<FormaReporteVenta*>(new pcrVENTA_SF)
                                                    : static_cast<FormaReporteVenta*>(new pcrVENTA_FP);
            // The form has no owner here, so the close at the end of the round is what frees it.
            forma->setAttribute(Qt::WA_DeleteOnClose);
            forma->show();
            if (modo < 0) static_cast<pcrCOMISION*>(forma)->optDETALLE->setChecked(true);
            // Only the start of the period is moved; the final date stays as the dialog opened it.
            forma->FEC_INI->setDate(QDate(2026, 1, 1));
            // The count of reports printed so far numbers the file, giving a different name in
            // each round, so a file left by an earlier round can't satisfy the size check.
            const QString pdf = salida.filePath(QStringLiteral("reporte%1.pdf").arg(impresos.size()));
            Vista_Previa_PDF(dialogos, pdf);
            QTest::keyClick(forma, Qt::Key_R, Qt::AltModifier);
            const QString plantilla = QFileInfo(ventana.CReport()->ReportFileName).completeBaseName();
            impresos << plantilla;
            EXPECT_GT(ventana.CReport()->RecordsRead, 0) << plantilla.toStdString();
            EXPECT_GT(QFileInfo(pdf).size(), 1000) << plantilla.toStdString();
            EXPECT_TRUE(dialogos.Toma_Textos().isEmpty()) << plantilla.toStdString();
            forma->close();
        }
        // The window is local to this block, so the global pointer is cleared before it is
        // destroyed.
        Forma_Principal = nullptr;
        Desconecta_BD();
    }
    // One template per case, in the order of the table, which shows that the eight combinations of
    // dialog and mode lead to eight different reports.
    EXPECT_EQ(impresos, (QStringList{QStringLiteral("FA_Comision_Resumen"), QStringLiteral("FA_Comision_Detalle"),
                                     QStringLiteral("FA_Venta_SF"), QStringLiteral("FA_Venta_Evolucion"),
                                     QStringLiteral("FA_Venta_Comparativo"), QStringLiteral("FA_Venta_Genero"),
                                     QStringLiteral("FA_Venta_Mejores"), QStringLiteral("FA_Existencia_venta")}));
}

}  // namespace
