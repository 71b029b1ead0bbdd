// The store's series form on a real store database: the branch of the company's parameter row, a
// series saved with its ranges in one transaction, a range deleted with the later ones moving up,
// the refusals that leave everything as it was, the last number used and the ticket rules, the
// report of the branch's authorisations, and a change of company.
#include "frame/db/Conexion.h"
#include "frame/db/OpcionesPV.h"
#include "frame/reports/MotorReporte.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Login.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "pos/selSERIE_PV.h"
#include "tests/support/ManosGrid.h"
#include "tests/support/PruebaCatalogo.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <functional>

namespace {

// Writes a range as code, sequence, start-end, last number used, alert, authorisation and state,
// for example N1|1-500|Null|5|AUT-1 del: 15/03/2026|P. The inner coalesce is needed because a NULL
// joined with || makes the whole text NULL, and string_agg would then drop that range; the outer
// one gives an empty string for no rows. The text ends at FROM, so a test can add its own WHERE.
const QString Rangos_Consulta = QStringLiteral(
    "SELECT coalesce(string_agg(rtrim(CODIGO_SERIE) || SECUENCIA || '|' || NUMERO_INI || '-' || NUMERO_FIN || '|' || "
    "coalesce(NUMERO_ACT::text, 'Null') || '|' || AVISO_CANT_FALTA || '|' || NUMERO_AUTORIZACION || '|' || ESTADO_CORRELATIVO, ';' "
    "ORDER BY CODIGO_SERIE, SECUENCIA), '') FROM PV_SERIE_CORRELATIVO");

class SeriesPV : public PruebaCatalogo<selSERIE_PV> {
protected:
    // Runs once for the suite, so this database and what the tests save in it pass from one test
    // to the next; SetUp brings the series back to their starting state. Both %1 take the test's
    // own database user.
    static void SetUpTestSuite()
    {
        bd = new BaseDatosPrueba(QStringLiteral("tienda"));
        bd->Carga_Demostracion();
        // A second company of the store, with a branch of its own.
        bd->Ejecuta(QStringLiteral(
            // The series and their ranges are the system administrators' to keep.
            "GRANT kvl_administrador TO %1;"
            "INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO) VALUES ('%1', 'Prueba', 'Series');"
            "INSERT INTO PV_PARAMETRO (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL,"
            " DIRECCION_SUCURSAL, TELEFONO_SUCURSAL, PORCENTAJE_IMPUESTO, IVA_EN_PRECIO, CODIGO_UTILIZA, CANT_BASE_DE_PRECIO,"
            " DEDUCE_PRECIO_UM, UNIDAD_MEDIDA_ST, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL) VALUES"
            " ('02', 'Segunda, S.A.', '2', 'S2', 'Tienda dos', 'D', 'T', 12, 'S', 'S', 'N', 'S', 'UNI', 100, 'N');")
                        .arg(bd->Usuario()));
    }
    // Z can be inserted again because the second DELETE has just removed the one from the test
    // before. Range 1 of series A is kept as it stands, not rebuilt, so a test that saves a change
    // to it must undo it.
    void SetUp() override
    {
        PruebaBD::SetUp();
        // The demo series A with its range, and series Z of the other company.
        bd->Ejecuta(QStringLiteral(
            "DELETE FROM PV_SERIE_CORRELATIVO WHERE CODIGO_SERIE <> 'A' OR SECUENCIA > 1; DELETE FROM PV_SERIE WHERE CODIGO_SERIE <> 'A';"
            "INSERT INTO PV_SERIE VALUES ('02', 'S2', 'Z', 'Serie de la segunda', 'A', 'Factura_Estandar');"));
        ASSERT_TRUE(carpeta.isValid());
        // The files stay empty because the form's combo needs just their names. Otro.rpt is the
        // odd one out: the first test expects the three Factura_ templates in the list and not
        // this one.
        for (const char* archivo : {"Factura_Estandar.rpt", "Factura_Ticket.rpt", "Factura_Tienda.rpt", "Otro.rpt"}) {
            QFile f(carpeta.filePath(QLatin1String(archivo)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        Ruta_Reportes = carpeta.path() + QLatin1Char('/');
        Formato_Fecha = QStringLiteral("dd/MM/yyyy");
        ventana.empresa = QStringLiteral("01");
        ventana.sucursal = QStringLiteral("01");
        Forma_Principal = &ventana;
        Borra_Configuracion(QStringLiteral(" Series (selSERIE_PV)"));
        Borra_Configuracion(QStringLiteral("selSERIE_PV-CORRELATIVO"));
        // ElUltimoUsadoSoloConULTYLasReglasDelTicket finishes with the option on, and without this
        // line a test run after it would open with the last number used unlocked.
        Guarda_Opcion_PV(Opcion_PV::ULT, false);
    }
    void TearDown() override
    {
        PruebaCatalogo::TearDown();
        // The folder goes away with the fixture object, so the global path is emptied rather than
        // left pointing at a deleted place.
        Ruta_Reportes.clear();
    }
    // Writes straight to the table, without the form. The authorisation is one text with number
    // and date, such as B-1 del: 01/01/2026, which the form splits into columns 5 and 6.
    // NUMERO_ACT is left out, the alert is fixed at 10, and the state is P for pending, A for in
    // use or C for closed.
    void Rango(const char* serie, int secuencia, int inicial, int final, const char* autorizacion, const char* estado = "P")
    {
        bd->Ejecuta(QStringLiteral("INSERT INTO PV_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, "
                                   "NUMERO_INI, NUMERO_FIN, AVISO_CANT_FALTA, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO) "
                                   "VALUES ('01', '01', '%1', %2, %3, %4, 10, '%5', '%6')")
                        .arg(QLatin1String(serie))
                        .arg(secuencia)
                        .arg(inicial)
                        .arg(final)
                        .arg(QLatin1String(autorizacion), QLatin1String(estado)));
    }
    void Serie(const char* codigo, const char* tipo = "A")
    {
        bd->Ejecuta(QStringLiteral("INSERT INTO PV_SERIE VALUES ('01', '01', '%1', 'Serie %1', '%2', 'Factura_Estandar')")
                        .arg(QLatin1String(codigo), QLatin1String(tipo)));
    }

public:
    Grid* G() { return forma->CORRELATIVO; }
    void Escribe(int col, int fila, const QString& texto) { Escribe_Celda(G(), col, fila, texto); }
    // A whole range row as the user types it; an empty value leaves that cell alone.
    void Llena_Rango(int fila, const QStringList& valores)
    {
        // Value c goes to column c + 1: start, end, last number used, alert, authorisation and
        // date. So {"1", "500", {}, "5", "AUT-1", "15032026"} fills columns 1, 2, 4, 5 and 6 and
        // skips 3, and a shorter list leaves the columns past its end alone.
        for (int c = 0; c < valores.size(); ++c)
            if (!valores.at(c).isEmpty()) Escribe(c + 1, fila, valores.at(c));
    }
    // Tab on the last cell of the last line.
    void Tab_Al_Final()
    {
        // Focus comes first because a grid that takes the focus goes to its first cell, which
        // would undo the move to column 8. The Tab must leave from the last column of the last
        // line.
        G()->setFocus();
        G()->Activa(8, G()->MaxRows());
        QTest::keyClick(G(), Qt::Key_Tab);
    }
    // A new series N with the standard template, as the user types it.
    void Nueva_Serie()
    {
        // Leaves the form in Agregando with nothing saved; the caller adds ranges if it wants them
        // and presses Alt+R.
        Alt('A');
        QTest::keyClicks(Campo<QLineEdit>("CODIGO_SERIE"), QStringLiteral("n"));
        Campo<QPlainTextEdit>("DESCRIPCION_SERIE")->setPlainText(QStringLiteral("Nueva"));
        Combo("FORMATO_FA")->setCurrentIndex(Combo("FORMATO_FA")->findText(QStringLiteral("Factura_Estandar")));
    }

protected:
    QComboBox* Combo(const char* nombre) { return Campo<QComboBox>(nombre); }
    QString Modo() { return forma->Mantenimiento->title(); }

    QTemporaryDir carpeta;
};

TEST_F(SeriesPV, AgregaYModificaUnaSerieConSusRangos)
{
    Abre();
    EXPECT_EQ(forma->windowTitle(), QStringLiteral(" Series (selSERIE_PV)"));
    EXPECT_EQ(forma->CODIGO_SUCURSAL->text(), QStringLiteral("01: Tienda Central"));
    // Only the company's branch's series.
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("A")});
    Comprueba_Etiquetas({{"CODIGO_SUCURSAL", "Sucursal :"}, {"CODIGO_SERIE", "Serie :"}, {"DESCRIPCION_SERIE", "Descripción :"},
                         {"TIPO_CORRELATIVO", "Tipo :"}, {"FORMATO_FA", "Formato :"}});
    QStringList plantillas;
    for (int i = 0; i < Combo("FORMATO_FA")->count(); ++i) plantillas << Combo("FORMATO_FA")->itemText(i);
    plantillas.sort();
    EXPECT_EQ(plantillas, (QStringList{QStringLiteral("Factura_Estandar"), QStringLiteral("Factura_Ticket"), QStringLiteral("Factura_Tienda")}));
    EXPECT_EQ(Combo("FORMATO_FA")->currentText(), QStringLiteral("Factura_Tienda"));
    // The empty second text is the blank line kept below the stored ranges for typing the next
    // one. A ticket series has none when read back.
    EXPECT_EQ(Textos_Columna(G(), 5), (QStringList{QStringLiteral("2026-0001"), QString()}));
    EXPECT_EQ(G()->Celda_Texto(6, 1), QStringLiteral("02/01/2026"));
    Comprueba_Detalle_Cabe({forma->CODIGO_SUCURSAL, forma->frmCORRELATIVO});

    Nueva_Serie();
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_EQ(Combo("TIPO_CORRELATIVO")->currentText(), QStringLiteral("A: Automático"));
    EXPECT_EQ(G()->MaxRows(), 1);
    // The date is typed as eight digits, day first: 15032026 becomes 15/03/2026 and is stored
    // inside NUMERO_AUTORIZACION as AUT-1 del: 15/03/2026. Column 3 is skipped, so the last number
    // used stays NULL.
    Llena_Rango(1, {QStringLiteral("1"), QStringLiteral("500"), {}, QStringLiteral("5"), QStringLiteral("AUT-1"),
                    QStringLiteral("15032026")});
    // Tab past the last cell opens the next line.
    Tab_Al_Final();
    EXPECT_EQ(G()->MaxRows(), 2);
    Llena_Rango(2, {QStringLiteral("501"), QStringLiteral("900"), {}, QStringLiteral("5"), QStringLiteral("AUT-2"),
                    QStringLiteral("16032026")});
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // concat_ws keeps the blanks that pad the code to three characters, hence the N followed by
    // two spaces. Rangos_Consulta trims them instead.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws('|', CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, FORMATO_FA) "
                                       "FROM PV_SERIE WHERE CODIGO_SERIE = 'N'")),
              QStringLiteral("N  |Nueva|A|Factura_Estandar"));
    EXPECT_EQ(bd->Valor(Rangos_Consulta + QStringLiteral(" WHERE CODIGO_SERIE = 'N'")),
              QStringLiteral("N1|1-500|Null|5|AUT-1 del: 15/03/2026|P;N2|501-900|Null|5|AUT-2 del: 16/03/2026|P"));
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("A"), QStringLiteral("N")}));

    // Modified: the description and the second range's alert; the first range is not sent again.
    Alt('U');
    Alt('M');
    Campo<QPlainTextEdit>("DESCRIPCION_SERIE")->setPlainText(QStringLiteral("Nueva serie"));
    Escribe(4, 2, QStringLiteral("7"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT DESCRIPCION_SERIE FROM PV_SERIE WHERE CODIGO_SERIE = 'N'")), QStringLiteral("Nueva serie"));
    EXPECT_EQ(bd->Valor(Rangos_Consulta + QStringLiteral(" WHERE CODIGO_SERIE = 'N'")),
              QStringLiteral("N1|1-500|Null|5|AUT-1 del: 15/03/2026|P;N2|501-900|Null|7|AUT-2 del: 16/03/2026|P"));
}

TEST_F(SeriesPV, UnRechazoNoDejaNiLaSerieNiSusRangos)
{
    Serie("B");
    Rango("B", 1, 1, 100, "B-1 del: 01/01/2026");
    // Taken once B and its range are in place, as the refusals below are all compared with this
    // one value. A row left behind by one case would make the later cases fail too.
    const QString antes = bd->Huella();
    const struct {
        const char* nombre;
        // The values run in the column order of Llena_Rango. B-1 is refused although its date
        // differs from the stored one, 05/05 against 01/01, so the date does not make it a
        // different authorisation. The third list stops at five values, which leaves the date cell
        // empty.
        QStringList rango;  // the new series' first range
        QString mensaje;
    } casos[] = {
        {"rango al reves", {QStringLiteral("90"), QStringLiteral("10"), {}, QStringLiteral("1"), QStringLiteral("N-1"), QStringLiteral("01012026")},
         QStringLiteral("El número inicial 90 no puede ser mayor que el número final 10")},
        {"autorizacion de otra serie", {QStringLiteral("1"), QStringLiteral("10"), {}, QStringLiteral("1"), QStringLiteral("B-1"), QStringLiteral("05052026")},
         QStringLiteral("Se detectó que la autorización: B-1, está regitrada en otra secuencia de correlativos. NO ES POSIBLE "
                        "REGISTRAR LA INFORMACION.")},
        {"sin fecha", {QStringLiteral("1"), QStringLiteral("10"), {}, QStringLiteral("1"), QStringLiteral("N-1")},
         QStringLiteral("No puede dejar de ingresar valor en: F.AUTORIZA")},
    };
    Abre();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Nueva_Serie();
        Llena_Rango(1, caso.rango);
        Alt('R');
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList{caso.mensaje});
        EXPECT_EQ(bd->Huella(), antes);
        EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
        EXPECT_EQ(Campo<QLineEdit>("CODIGO_SERIE")->text(), QStringLiteral("N"));
        // Cancelling drops the refused entry, so the next case can start adding N afresh.
        Alt('L');
    }
    // Overlapping ranges of one series: the second line is refused and the first goes back with it.
    Alt('U');
    Alt('M');
    // Row 2 is the blank line below B's stored 1-100, and 101-200 is a valid range by itself. With
    // row 3 typed as 150-300, numbers 150 to 200 would belong to both, so the refusal names
    // sequence 2.
    Llena_Rango(2, {QStringLiteral("101"), QStringLiteral("200"), {}, QStringLiteral("1"), QStringLiteral("B-2"), QStringLiteral("01012026")});
    Agrega_Fila(G(), true);
    Llena_Rango(3, {QStringLiteral("150"), QStringLiteral("300"), {}, QStringLiteral("1"), QStringLiteral("B-3"), QStringLiteral("01012026")});
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("El rango de 150 a 300 se traslapa con el rango de la secuencia 2")});
    EXPECT_EQ(bd->Huella(), antes);
    EXPECT_EQ(G()->ActiveRow(), 3);
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
}

// The authorisation date is taken only typed in full: a short one stays in its cell as typed,
// refused there, and nothing is saved.
TEST_F(SeriesPV, LaFechaDeAutorizacionCortaSeRechazaEnSuCelda)
{
    // The accepted case has to stay last: it saves series N and leaves the loop body without
    // cancelling, so another Nueva_Serie after it would meet an N that already exists.
    const struct {
        const char* tecleado;
        const char* celda;
        const char* guardado;  // the new range; empty: refused
    } casos[] = {
        {"1/3/09", "1/3/09", ""},
        {"1/03/2009", "1/03/2009", ""},
        {"01/03/2009", "01/03/2009", "N1|1-10|Null|1|N-1 del: 01/03/2009|P"},
    };
    Abre();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado);
        const QString antes = bd->Huella();
        Nueva_Serie();
        Llena_Rango(1, {QStringLiteral("1"), QStringLiteral("10"), {}, QStringLiteral("1"), QStringLiteral("N-1"),
                        QLatin1String(c.tecleado)});
        EXPECT_EQ(G()->Celda_Texto(6, 1), QLatin1String(c.celda));
        Alt('R');
        if (*c.guardado) {
            EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
            EXPECT_EQ(bd->Valor(Rangos_Consulta + QStringLiteral(" WHERE CODIGO_SERIE = 'N'")), QLatin1String(c.guardado));
            continue;
        }
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Ingrese correctamente la fecha de autorización")});
        EXPECT_EQ(bd->Huella(), antes);
        EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
        EXPECT_EQ(G()->ActiveRow(), 1);
        // The cursor goes back to the date in column 6, and the text there is still what was
        // typed, not a date completed by the grid.
        EXPECT_EQ(G()->ActiveCol(), 6);
        EXPECT_EQ(G()->Celda_Texto(6, 1), QLatin1String(c.celda));
        Alt('L');
    }
}

TEST_F(SeriesPV, BorrarUnRangoRecorreLosSiguientes)
{
    Serie("B");
    // Range i covers i * 100 - 99 to i * 100, so range 3 is 201 to 300. The Latin-1 text is a
    // temporary that lives until the call ends, long enough for Rango to build its statement.
    for (int i = 1; i <= 4; ++i)
        Rango("B", i, i * 100 - 99, i * 100, QStringLiteral("B-%1 del: 01/01/2026").arg(i).toLatin1().constData());
    // An authorisation stored without its date is read whole.
    Rango("B", 5, 401, 500, "B-5");
    Abre();
    Alt('U');
    Alt('M');
    auto borra_fila_3 = [this] {
        G()->setFocus();
        G()->Activa(1, 3);
        QTest::keyClick(G(), Qt::Key_Delete, Qt::ShiftModifier);
    };
    // The answer is set before the key goes out because the question opens and closes inside the
    // key press.
    dialogos.Responde(Boton_No);
    borra_fila_3();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de eliminar la secuencia : 3?")});
    EXPECT_EQ(G()->MaxRows(), 6);
    dialogos.Responde(Boton_Si);
    borra_fila_3();
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    // Sequence 3 started at 201. With it gone, 4 and 5 become 3 and 4 but keep their own starts,
    // 301 and 401; the gap from 201 to 300 is not closed.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(SECUENCIA || ':' || NUMERO_INI, ',' ORDER BY SECUENCIA) "
                                       "FROM PV_SERIE_CORRELATIVO WHERE CODIGO_SERIE = 'B'")),
              QStringLiteral("1:1,2:101,3:301,4:401"));
    EXPECT_EQ(Textos_Columna(G(), 1), (QStringList{QStringLiteral("1"), QStringLiteral("101"), QStringLiteral("301"),
                                                   QStringLiteral("401"), QString()}));
    // Cancelar does not bring it back; reading the series again shows the same.
    Alt('L');
    Alt('P');
    Alt('U');
    EXPECT_EQ(Textos_Columna(G(), 5), (QStringList{QStringLiteral("B-1"), QStringLiteral("B-2"), QStringLiteral("B-4"),
                                                   QStringLiteral("B-5"), QString()}));
    EXPECT_EQ(Textos_Columna(G(), 6), (QStringList{QStringLiteral("01/01/2026"), QStringLiteral("01/01/2026"),
                                                   QStringLiteral("01/01/2026"), QString(), QString()}));
    // Deleting the series takes its ranges with it.
    Alt('E');
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM PV_SERIE_CORRELATIVO WHERE CODIGO_SERIE = 'B'")), QStringLiteral("0"));
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("A")});
}

TEST_F(SeriesPV, ElUltimoUsadoSoloConULTYLasReglasDelTicket)
{
    Rango("A", 2, 10001, 20000, "A-2 del: 01/01/2026", "A");
    for (const bool ult : {false, true}) {
        SCOPED_TRACE(ult);
        // Set before Abre, and the form is closed at the end of the turn, so both values meet a
        // newly opened form.
        Guarda_Opcion_PV(Opcion_PV::ULT, ult);
        Abre();
        Alt('M');
        EXPECT_EQ(G()->Bloqueada(3, 1), !ult);
        EXPECT_EQ(G()->Bloqueada(3, 2), !ult) << "the range in use";
        EXPECT_TRUE(G()->Bloqueada(1, 2));
        EXPECT_FALSE(G()->Bloqueada(4, 2));
        forma->close();
    }
    // A new ticket series starts at 1 and each new range right after the previous one.
    Abre();
    Nueva_Serie();
    // The second type in the list is the ticket's. Choosing it fills the start of row 1 with 1 and
    // locks that cell.
    Combo("TIPO_CORRELATIVO")->setCurrentIndex(1);
    EXPECT_EQ(Textos_Columna(G(), 1), QStringList{QStringLiteral("1")});
    EXPECT_TRUE(G()->Bloqueada(1, 1));
    // The next start is the previous end plus one, so a Tab with no end typed must not open a
    // line. Once 50 is typed, the new row starts at 51.
    Tab_Al_Final();
    EXPECT_EQ(G()->MaxRows(), 1) << "no Final yet";
    Llena_Rango(1, {{}, QStringLiteral("50"), {}, QStringLiteral("1"), QStringLiteral("T-1"), QStringLiteral("01012026")});
    Tab_Al_Final();
    EXPECT_EQ(Textos_Columna(G(), 1), (QStringList{QStringLiteral("1"), QStringLiteral("51")}));
    Llena_Rango(2, {{}, QStringLiteral("90"), {}, QStringLiteral("1"), QStringLiteral("T-2"), QStringLiteral("01012026")});
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(bd->Valor(Rangos_Consulta + QStringLiteral(" WHERE CODIGO_SERIE = 'N'")),
              QStringLiteral("N1|1-50|Null|1|T-1 del: 01/01/2026|P;N2|51-90|Null|1|T-2 del: 01/01/2026|P"));
    // Read back, a ticket series shows no blank line after its ranges.
    Alt('L');
    Alt('U');
    EXPECT_EQ(Textos_Columna(G(), 1), (QStringList{QStringLiteral("1"), QStringLiteral("51")}));
}

TEST_F(SeriesPV, ElListadoMuestraLasResolucionesDeLaSucursal)
{
    Serie("B");
    Rango("B", 1, 1, 100, "B-1 del: 01/01/2026", "C");
    // Replaces the folder of empty templates from SetUp with the project's own reports. KVL_RAIZ
    // has to name the project folder; if it is unset, the path becomes /reports/.
    Ruta_Reportes = qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/reports/");
    Abre();
    QStringList lineas;
    bool foco_en_lista = false;
    // The script runs while the report window is open, inside Alt+D, and stores what it sees in
    // variables checked afterwards. It closes the window itself with reject, or the key press
    // would not return.
    dialogos.Guion([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Resoluciones del punto de venta"));
        foco_en_lista = forma->focusWidget() == forma->Registros;
        lineas = Forma_Principal->CReport()->Texto().split(QLatin1Char('\n'));
        d.reject();
    });
    // From any mode.
    Alt('M');
    Alt('D');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_TRUE(foco_en_lista);
    // Gives the first line that holds the text, with runs of spaces reduced to one so that column
    // widths do not matter. No match gives an empty string, which the check on the other company's
    // series relies on.
    const auto linea = [&lineas](const QString& contiene) {
        for (const QString& l : lineas)
            if (l.contains(contiene)) return l.simplified();
        return QString();
    };
    ASSERT_FALSE(lineas.isEmpty());
    EXPECT_TRUE(lineas.constFirst().startsWith(QStringLiteral("RESOLUCIONES DEL PUNTO DE VENTA")));
    EXPECT_TRUE(linea(QStringLiteral("Sucursal:")).startsWith(QStringLiteral("Sucursal: 01 Tienda Central")));
    EXPECT_TRUE(linea(QStringLiteral("Serie: A")).startsWith(QStringLiteral("Serie: A Facturas serie A Tipo: A: Automático")));
    // Reads as sequence 1, numbers 1 to 10,000, alert at 100, authorisation with its date, and
    // state P written out as Pendiente.
    EXPECT_EQ(linea(QStringLiteral("2026-0001")), QStringLiteral("1 1 10,000 100 2026-0001 del: 02/01/2026 Pendiente"));
    EXPECT_EQ(linea(QStringLiteral("B-1 del")), QStringLiteral("1 1 100 10 B-1 del: 01/01/2026 Cerrado"));
    EXPECT_TRUE(linea(QStringLiteral("Serie de la segunda")).isEmpty()) << "another company's series";

    // Printed, it goes to the PDF file that stands in for the printer.
    QTemporaryDir pdfs;
    const QString pdf = pdfs.filePath(QStringLiteral("resoluciones.pdf"));
    // Set for this one report and removed right after it, so that later tests in the process do
    // not print to this file.
    qputenv("KVL_IMPRESORA_PDF", pdf.toUtf8());
    Dimensiona_Parametros(2);
    Parametros_Reporte[0] = QStringLiteral("_empresa='01'");
    Parametros_Reporte[1] = QStringLiteral("_sucursal='01'");
    Ejecuta_Reporte(QStringLiteral("PV_SAT_Resolucion"), QString(), QStringLiteral("Resoluciones del punto de venta"),
                    QStringLiteral("I"), QString(), QStringLiteral("V"));
    qunsetenv("KVL_IMPRESORA_PDF");
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    // A file that was never created also has size 0, so this one check covers both a missing and
    // an empty PDF.
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

TEST_F(SeriesPV, UnCambioDeEmpresaMuestraSuSucursalYSusSeries)
{
    Abre();
    // The change of company arrives in the middle of adding; the refresh must drop that entry and
    // return to Consultando.
    Alt('A');
    ventana.empresa = QStringLiteral("02");
    ventana.sucursal = QStringLiteral("S2");
    forma->Refresh_data();
    EXPECT_EQ(forma->CODIGO_SUCURSAL->text(), QStringLiteral("S2: Tienda dos"));
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("Z")});
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    // A save now names the shown company and its branch.
    Nueva_Serie();
    // No range was typed: a series can be saved without one.
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT rtrim(CODIGO_EMPRESA) || '|' || rtrim(CODIGO_SUCURSAL) FROM PV_SERIE WHERE CODIGO_SERIE = 'N'")),
              QStringLiteral("02|S2"));
    // A company without a parameter row shows no branch and no series.
    ventana.empresa = QStringLiteral("09");
    forma->Refresh_data();
    EXPECT_EQ(forma->CODIGO_SUCURSAL->text(), QString());
    EXPECT_EQ(Codigos(), QStringList());
}

}  // namespace
