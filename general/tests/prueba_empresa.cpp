/*
 * Tests the company form selEMPRESA inside the real main window frmMenu_GN, because saving or
 * deleting a company also refills that window's company selector. Each test begins with companies
 * 01 and 02, both assigned to a user who holds the administration right. Abre() then opens the
 * form through its menu option, and helpers press shortcuts, fill fields and choose logo files.
 * Results are checked in the widgets, in the selector, in the database and in the texts collected
 * by dialogos. Dialog answers and file choices are queued before the click or key that needs them.
 * The remaining tests cover rights, the database procedure, the layout and the printed listing.
 */
#include "frame/db/Conexion.h"
#include "frame/reports/MotorReporte.h"
#include "frame/ui/AreaDesplazable.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Login.h"
#include "frame/ui/Sistema.h"
#include "general/frmMenu.h"
#include "general/selEMPRESA.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/CabeVentana.h"
#include "tests/support/EventosPendientes.h"
#include "tests/support/Principal.h"
#include "tests/support/PruebaBD.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using KVL_GN::frmMenu_GN;

namespace {

// Doubles as the window caption and the section of the stored settings, so the leading blank
// matters.
const QString Seccion_Forma = QStringLiteral(" Empresas del sistema (selEMPRESA)");
const QString Texto_Sin_Logo = QStringLiteral("La empresa no posee logotipo a eliminar");
const QString Texto_Confirma_Borrado =
    QStringLiteral("La eliminación del logotipo de la empresa no tiene reversión. Está seguro de eliminarlo?");
const QString Texto_Formato = QStringLiteral("La imagen que ha seleccionado NO CORRESPONDE con los formatos que se pueden "
                                             "manejar, por favor utilize una imagen que corresponda a los formatos soportados");
const QString Texto_No_Disponible =
    QStringLiteral("La empresa que estaba utilizando ya no está disponible, POR FAVOR SELECCIONE OTRA EMPRESA DE TRABAJO.");

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray Lee_Archivo(const QString& ruta)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

// The fixture owns the main window through menu and deletes it in TearDown(). The form is only
// watched through a QPointer, since it is destroyed together with its window or when it closes.
class Empresas : public PruebaBD {
protected:
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        // Registered once for the suite. Abre() asks the menu for this same key, and the menu gets
        // its form from this function.
        frmMenu_GN::Registra_Opcion(QStringLiteral("B_EMPRESA"), [] { return new selEMPRESA; });
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        // The temporary folder is a member, new for each test and removed with the fixture, so
        // TearDown() withdraws the path again.
        Asigna_Carpeta_Programa(carpeta.path());
        // The tables that carry a company code are emptied before GN_EMPRESA itself.
        bd->Ejecuta(QStringLiteral("DELETE FROM GN_EMPRESA_IMAGEN; DELETE FROM GN_SUCURSAL; DELETE FROM GN_COLOR; "
                                   "DELETE FROM GN_USUARIO_EMPRESA; DELETE FROM GN_EMPRESA; DELETE FROM GN_USUARIO;"));
        // The main window remembers the last company of each user in this section; a leftover
        // choice would decide which company the next test starts with.
        Borra_Configuracion(QStringLiteral("frmMenu"));
        Borra_Configuracion(Seccion_Forma);
        Empresa("01", "Primera, S.A.");
        Empresa("02", "Segunda, S.A.");
        Usuario(bd->Usuario(), true, {"01", "02"});
    }
    void TearDown() override
    {
        // A test may already have deleted the window and set menu to null. The global pointer is
        // cleared before the delete, so nothing reaches the window through it while it is being
        // destroyed.
        if (menu) {
            Forma_Principal = nullptr;
            delete menu;
            menu = nullptr;
        }
        Asigna_Carpeta_Programa(QString());
        PruebaBD::TearDown();
    }

    // KVL_GN's main window with the form opened from its option, as a user does.
    selEMPRESA* Abre()
    {
        menu = new frmMenu_GN;
        // Set before the window is activated and the form opened, because the main window is
        // reached through this global, as the listing does for its report control.
        Forma_Principal = menu;
        menu->Primera_Activacion();
        menu->show();
        menu->activateWindow();
        // Qt gives keyboard focus only within an active window, so without this wait the
        // hasFocus() checks would depend on timing.
        EXPECT_TRUE(QTest::qWaitForWindowActive(menu));
        menu->Ejecuta_Opcion(QStringLiteral("B_EMPRESA"));
        forma = qobject_cast<selEMPRESA*>(menu->Forma_Abierta(QStringLiteral("B_EMPRESA")));
        EXPECT_NE(forma, nullptr);
        return forma;
    }
    // Every company gets the tax number 123-4, which the listing test looks for. Names are read as
    // UTF-8 so that they may carry accents.
    void Empresa(const char* codigo, const char* nombre, const char* estado = "A")
    {
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, ESTADO_EMPRESA) "
                                   "VALUES ('%1', '%2', '123-4', '%3')")
                        .arg(QLatin1String(codigo), QString::fromUtf8(nombre), QLatin1String(estado)));
    }
    // Adds the user and one assignment row per company; an empty list leaves the user without any.
    // The assigned companies need not exist yet, and some tests rely on that.
    void Usuario(const QString& login, bool adm, std::initializer_list<const char*> empresas)
    {
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) "
                                   "VALUES ('%1', 'N', 'A', %2)").arg(login).arg(adm ? 1 : 0));
        for (const char* e : empresas)
            bd->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', '%2')").arg(login, QLatin1String(e)));
    }
    // A picture file of the given size in the test's folder.
    QString Imagen(const QString& nombre, int ancho, int alto, const char* formato = "BMP")
    {
        QImage imagen(ancho, alto, QImage::Format_RGB32);
        imagen.fill(Qt::darkBlue);
        const QString ruta = carpeta.filePath(nombre);
        EXPECT_TRUE(imagen.save(ruta, formato)) << ruta.toStdString();
        return ruta;
    }
    // The stored logo of a company, as stored: its type, then its bytes.
    void Logo_Guardado(const char* codigo, const QString& ruta)
    {
        const QByteArray bytes = Lee_Archivo(ruta);
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_EMPRESA_IMAGEN VALUES ('%1', 'BMP', decode('%2', 'hex'))")
                        .arg(QLatin1String(codigo), QString::fromLatin1(bytes.toHex())));
    }
    // Tests compare the result with an empty QString to state that a company has no logo.
    QString Tipo_Logo(const char* codigo)
    {
        return bd->Valor(QStringLiteral("SELECT TIPO_ARCHIVO FROM GN_EMPRESA_IMAGEN WHERE CODIGO_EMPRESA = '%1'")
                             .arg(QLatin1String(codigo)));
    }
    QString Logos() { return bd->Valor(QStringLiteral("SELECT count(*) FROM GN_EMPRESA_IMAGEN")); }
    // The next file dialog chooses this file; an empty path cancels it.
    void Elige(const QString& ruta) { dialogos.Elige_Archivo(ruta); }
    // The choice is queued first, because the file dialog asks for it during the click.
    void Asocia(const QString& ruta)
    {
        Elige(ruta);
        Asociar()->click();
    }
    // What a window manager does when a dialog closes: the main window is active again.
    void Reactiva()
    {
        menu->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(menu));
    }

    // The input widgets carry the names of their table columns. The result is null when no child
    // has both that name and that type, and the form must already be open.
    template <typename T> T* Campo(const char* nombre) { return forma->findChild<T*>(QLatin1String(nombre)); }
    QLineEdit* Codigo() { return Campo<QLineEdit>("CODIGO_EMPRESA"); }
    QLineEdit* Corto() { return Campo<QLineEdit>("NOMBRE_CORTO_EMPRESA"); }
    QPlainTextEdit* Nombre() { return Campo<QPlainTextEdit>("NOMBRE_EMPRESA"); }
    QPlainTextEdit* Direccion() { return Campo<QPlainTextEdit>("DIRECCION_EMPRESA"); }
    QLineEdit* Nit() { return Campo<QLineEdit>("NIT_EMPRESA"); }
    QLineEdit* Telefono() { return Campo<QLineEdit>("TELEFONO_EMPRESA"); }
    QComboBox* Estado() { return Campo<QComboBox>("ESTADO_EMPRESA"); }
    QGroupBox* Marco_Logo() { return Campo<QGroupBox>("frmLOGO"); }
    QToolButton* Asociar() { return Campo<QToolButton>("Asociar_IMG"); }
    QToolButton* Borrar_Logo() { return Campo<QToolButton>("cmdDEL_IMG"); }
    QLabel* Logo() { return Campo<QLabel>("LOGO"); }
    // Holds "*" while a chosen picture waits to be saved and is empty otherwise.
    QString Pendiente() { return Marco_Logo()->property("Tag").toString(); }
    // The cast works because Qt numbers its letter keys like the ASCII capitals: 'A' is 65, as is
    // Key_A. A small letter would name no such key.
    void Alt(char letra) { QTest::keyClick(forma, static_cast<Qt::Key>(letra), Qt::AltModifier); }
    // Rows are counted from 1, so Muestra(2) shows company 02 of the starting data.
    void Muestra(int fila)
    {
        forma->Registros->setCurrentItem(forma->Registros->Item(fila));
    }
    QStringList Codigos()
    {
        QStringList r;
        for (int i = 1; i <= forma->Registros->Total_Filas(); ++i) r << forma->Registros->Item(i)->text(0).trimmed();
        return r;
    }
    // The code takes up the first five characters of each entry, so "01" followed by blanks is cut
    // and trimmed to "01". Sorting frees the checks from the order of the combo.
    QStringList Selector()
    {
        QStringList r;
        for (int i = 0; i < menu->EMPRESA->count(); ++i) r << menu->EMPRESA->itemText(i).left(5).trimmed();
        r.sort();
        return r;
    }
    // Fills just the three required fields. The texts are set directly, so the conversion done
    // while typing is not exercised here.
    void Llena(const char* codigo, const char* nombre, const char* nit)
    {
        Codigo()->setText(QLatin1String(codigo));
        Nombre()->setPlainText(QString::fromUtf8(nombre));
        Nit()->setText(QLatin1String(nit));
    }

    QTemporaryDir carpeta;
    frmMenu_GN* menu = nullptr;
    QPointer<selEMPRESA> forma;
};

// One company goes through its whole life, and after each save the main window's selector must
// agree with it.
TEST_F(Empresas, AgregarModificarEliminarRellenanElSelector)
{
    // E03 is assigned before it exists. It stays out of the selector until the company is saved,
    // and then appears with no further step.
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', 'E03')").arg(bd->Usuario()));
    Abre();
    EXPECT_EQ(forma->windowTitle(), Seccion_Forma);
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("01"), QStringLiteral("02")}));
    EXPECT_EQ(Selector(), (QStringList{QStringLiteral("01"), QStringLiteral("02")}));

    Alt('A');
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Agregando"));
    EXPECT_FALSE(Estado()->isEnabled());
    EXPECT_EQ(Estado()->currentText(), QStringLiteral("A: Activa"));
    QTest::keyClicks(Codigo(), QStringLiteral("e03"));
    EXPECT_EQ(Codigo()->text(), QStringLiteral("E03"));
    QTest::keyClicks(Corto(), QStringLiteral("Tercera"));
    QTest::keyClicks(Nombre(), QStringLiteral("Tercera Empresa, S.A."));
    // Enter in a multi-line box saves instead of breaking the line; here the NIT is still missing.
    QTest::keyClick(Nombre(), Qt::Key_Return);
    EXPECT_EQ(Nombre()->toPlainText(), QStringLiteral("Tercera Empresa, S.A."));
    EXPECT_TRUE(Nit()->hasFocus());
    QTest::keyClicks(Nit(), QStringLiteral("555-1"));
    Telefono()->setText(QStringLiteral("2222-3333"));
    Alt('R');
    // concat_ws leaves NULL values out along with their separator, so without the coalesce the
    // empty address would vanish from the text instead of showing as "Null".
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws('|', NOMBRE_CORTO_EMPRESA, NOMBRE_EMPRESA, coalesce(DIRECCION_EMPRESA, "
                                       "'Null'), NIT_EMPRESA, TELEFONO_EMPRESA, ESTADO_EMPRESA) FROM GN_EMPRESA "
                                       "WHERE CODIGO_EMPRESA = 'E03'")),
              QStringLiteral("Tercera|Tercera Empresa, S.A.|Null|555-1|2222-3333|A"));
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Agregando"));
    EXPECT_TRUE(Codigo()->text().isEmpty());
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("E03")}));
    // The main window's selector was filled again: the user's new company is there.
    EXPECT_EQ(Selector(), (QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("E03")}));

    // Made inactive, it leaves the selector; the list shows its status.
    Muestra(3);
    Alt('M');
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando"));
    EXPECT_FALSE(Codigo()->isEnabled());
    EXPECT_TRUE(Corto()->hasFocus());
    Estado()->setCurrentIndex(Estado()->findText(QStringLiteral("I: Inactiva")));
    Alt('R');
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT ESTADO_EMPRESA FROM GN_EMPRESA WHERE CODIGO_EMPRESA = 'E03'")),
              QStringLiteral("I"));
    ASSERT_NE(forma->Registros->Seleccionado(), nullptr);
    EXPECT_EQ(forma->Registros->Seleccionado()->text(0).trimmed(), QStringLiteral("E03"));
    EXPECT_EQ(forma->Registros->Seleccionado()->text(6), QStringLiteral("I: Inactiva"));
    EXPECT_EQ(Selector(), (QStringList{QStringLiteral("01"), QStringLiteral("02")}));

    // Shown again, the inactive status reaches the combo.
    Alt('C');
    Muestra(3);
    EXPECT_EQ(Estado()->currentText(), QStringLiteral("I: Inactiva"));
    // Loading a record must pick one of the two existing entries, not add another to the combo.
    EXPECT_EQ(Estado()->count(), 2);
    EXPECT_EQ(Estado()->itemText(0), QStringLiteral("A: Activa"));

    // Delete: choosing the mode and accepting is the confirmation.
    bd->Ejecuta(QStringLiteral("DELETE FROM GN_USUARIO_EMPRESA WHERE CODIGO_EMPRESA = 'E03'"));
    Alt('E');
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("E03"));
    Alt('R');
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM GN_EMPRESA WHERE CODIGO_EMPRESA = 'E03'")), QStringLiteral("0"));
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("01"), QStringLiteral("02")}));
    // After the deletion the detail shows 01 and delete mode remains on.
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("01"));
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Eliminando"));
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
}

TEST_F(Empresas, RequeridosEnSuOrdenSinMensaje)
{
    struct Caso {
        const char* campo;
    } casos[] = {{"CODIGO_EMPRESA"}, {"NOMBRE_EMPRESA"}, {"NIT_EMPRESA"}};
    Abre();
    // Every pass fills the three fields and empties one. The focus must land on that field, and
    // the table must keep its two starting companies.
    for (const Caso& c : casos) {
        Alt('A');
        Llena("E09", "Nueva", "9-9");
        QWidget* vacio = Campo<QWidget>(c.campo);
        // The required fields are of two kinds only, so whatever is not a QLineEdit is the
        // multi-line name box and the cast holds.
        if (auto* caja = qobject_cast<QLineEdit*>(vacio)) caja->clear();
        else static_cast<QPlainTextEdit*>(vacio)->clear();
        Alt('R');
        EXPECT_TRUE(vacio->hasFocus()) << c.campo;
        EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM GN_EMPRESA")), QStringLiteral("2")) << c.campo;
    }
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
}

TEST_F(Empresas, EmpresaSeleccionadaInactivadaOEliminadaSaleDelSelector)
{
    // One byte is enough, since this test only counts the logo rows.
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_EMPRESA_IMAGEN VALUES ('02', 'BMP', '\\x00')"));
    // Stores 02 as the user's last company, under the key the main window reads for him, so the
    // window starts on the company about to disappear.
    Guarda_Configuracion(QStringLiteral("frmMenu"), QStringLiteral("EMP_") + bd->Usuario(), QStringLiteral("02"));
    Abre();
    // All that follows depends on 02 being the current company, so the test stops here if it is
    // not.
    ASSERT_EQ(menu->ID_EMPRESA(), QStringLiteral("02"));
    Muestra(2);
    Alt('M');
    Estado()->setCurrentIndex(1);
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Texto_No_Disponible});
    EXPECT_EQ(Selector(), QStringList{QStringLiteral("01")});
    // With its company gone the selector stays with nothing chosen: it does not move to 01 by
    // itself, and the user has to pick.
    EXPECT_EQ(menu->EMPRESA->currentIndex(), -1);

    // Deleted, the company takes its logo with it.
    bd->Ejecuta(QStringLiteral("DELETE FROM GN_USUARIO_EMPRESA WHERE CODIGO_EMPRESA = '02'"));
    Muestra(2);
    Alt('E');
    Alt('R');
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM GN_EMPRESA WHERE CODIGO_EMPRESA = '02'")), QStringLiteral("0"));
    EXPECT_EQ(Logos(), QStringLiteral("0"));
    // The warning comes once more after the deletion, although 02 had already left the selector
    // when it became inactive.
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Texto_No_Disponible});
}

// The form lists all companies, not the data of the selected one. A change in the selector must
// therefore leave its mode, its record and the unsaved text alone.
TEST_F(Empresas, CambioDeEmpresaEnLaVentanaNoTocaLaForma)
{
    Abre();
    Muestra(2);
    Alt('M');
    Corto()->setText(QStringLiteral("Sin guardar"));
    // Moves to the other of the two companies, whichever was selected: from 0 to 1, or from 1 to
    // 0.
    menu->EMPRESA->setCurrentIndex(menu->EMPRESA->currentIndex() == 0 ? 1 : 0);
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando"));
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("02"));
    EXPECT_EQ(Corto()->text(), QStringLiteral("Sin guardar"));
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("01"), QStringLiteral("02")}));
}

TEST_F(Empresas, NoSeEliminaUnaEmpresaConDatos)
{
    // Each case puts one row of company 02 in one table, and the refusal must name that table. The
    // last case creates its own table, so the check has to find tables by itself.
    struct Caso {
        const char* tabla;
        const char* insercion;
    } casos[] = {
        {"GN_SUCURSAL", "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('02', 'S1', 'S')"},
        {"GN_USUARIO_EMPRESA", "INSERT INTO GN_USUARIO_EMPRESA VALUES ('otro', '02')"},
        {"GN_COLOR", "INSERT INTO GN_COLOR VALUES ('02', 'ROJO', 'Rojo', NULL, 'A')"},
        // A table of a later part of the system is covered without naming it.
        {"IN_PRUEBA_EMPRESA", "CREATE TABLE IN_PRUEBA_EMPRESA (CODIGO_EMPRESA varchar(5) NOT NULL); "
                              "GRANT SELECT ON IN_PRUEBA_EMPRESA TO kvl_usuario; "
                              "INSERT INTO IN_PRUEBA_EMPRESA VALUES ('02')"},
    };
    // Taken away beforehand so that the table of each pass is the one thing that blocks the
    // deletion.
    bd->Ejecuta(QStringLiteral("DELETE FROM GN_USUARIO_EMPRESA WHERE CODIGO_EMPRESA = '02'"));
    // A logo does not count as information that blocks. It must survive every refusal and leave
    // with the company at the end.
    Logo_Guardado("02", Imagen(QStringLiteral("logo.bmp"), 8, 8));
    Abre();
    for (const Caso& c : casos) {
        bd->Ejecuta(QString::fromUtf8(c.insercion));
        Muestra(2);
        Alt('E');
        Alt('R');
        EXPECT_EQ(dialogos.Toma_Textos(),
                  QStringList{QStringLiteral("No se puede eliminar la empresa 02, todavía tiene información en la tabla ")
                              + QLatin1String(c.tabla)})
            << c.tabla;
        EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM GN_EMPRESA WHERE CODIGO_EMPRESA = '02'")), QStringLiteral("1"));
        EXPECT_EQ(Tipo_Logo("02"), QStringLiteral("BMP"));
        EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Eliminando"));
        // Clears this case's row, or the next message could name the wrong table.
        bd->Ejecuta(QStringLiteral("DELETE FROM %1 WHERE CODIGO_EMPRESA = '02'").arg(QLatin1String(c.tabla)));
    }
    // Once nothing of it remains, it goes.
    Muestra(2);
    // Delete mode is still on from the last pass, so showing the row and accepting is enough.
    Alt('R');
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM GN_EMPRESA WHERE CODIGO_EMPRESA = '02'")), QStringLiteral("0"));
    EXPECT_EQ(Logos(), QStringLiteral("0"));
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
}

TEST_F(Empresas, LogoSeGuardaConLaEmpresaYSeMuestraDeNuevo)
{
    Abre();
    Alt('P');
    // Without a stored logo the picture is empty and of no size.
    EXPECT_TRUE(Logo()->pixmap().isNull());
    EXPECT_EQ(Logo()->size(), QSize(0, 0));
    // The logo button works only while a record is being edited, so it is tried in consultation
    // and again after Alt+M.
    EXPECT_FALSE(Asociar()->isEnabled());
    Alt('M');
    EXPECT_TRUE(Asociar()->isEnabled());
    EXPECT_TRUE(Borrar_Logo()->isEnabled());
    Borrar_Logo()->click();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Texto_Sin_Logo});

    const QString ruta = Imagen(QStringLiteral("logo.bmp"), 40, 30);
    Asocia(ruta);
    // Choosing a file shows it at its own size, marks it as pending and keeps its path in the
    // tooltip. The table stays empty until the record is accepted.
    EXPECT_EQ(Logo()->size(), QSize(40, 30));
    EXPECT_EQ(Pendiente(), QStringLiteral("*"));
    EXPECT_EQ(Logo()->toolTip(), ruta);
    EXPECT_EQ(Logos(), QStringLiteral("0"));
    Alt('R');
    EXPECT_EQ(Tipo_Logo("01"), QStringLiteral("BMP"));
    // The stored bytes equal those of the file: the picture is not converted on its way to the
    // database.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT encode(IMAGEN, 'hex') FROM GN_EMPRESA_IMAGEN")),
              QString::fromLatin1(Lee_Archivo(ruta).toHex()));
    EXPECT_TRUE(Pendiente().isEmpty());
    // The stored logo is the one shown now: its file is known, so it can be deleted.
    EXPECT_FALSE(Logo()->property("Tag").toString().isEmpty());

    Alt('T');
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("02"));
    // Company 02 has no logo, so the label shrinks to nothing. Going back to 01 brings the picture
    // in again from the database.
    EXPECT_EQ(Logo()->size(), QSize(0, 0));
    Alt('P');
    EXPECT_EQ(Logo()->size(), QSize(40, 30));
    EXPECT_EQ(Logo()->pixmap().size(), QSize(40, 30));
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
}

TEST_F(Empresas, FormatosDeImagen)
{
    // The refused files have to come first. Their check expects no stored logo at all, which no
    // longer holds once logo.TIF has been saved for company 01.
    struct Caso {
        const char* archivo;
        const char* tipo;  // nullptr: refused
    } casos[] = {{"logo.jpeg", nullptr}, {"logo.png", nullptr}, {"logo.TIF", "TIF"}, {"logo.Jpg", "JPG"}, {"logo.wmf", "WMF"}};
    // All the files receive the same JPEG bytes, so only the extension can make the difference.
    // Capitals do not matter in it, and it is stored as capitals: "Jpg" becomes "JPG".
    const QByteArray bytes = Lee_Archivo(Imagen(QStringLiteral("base.jpg"), 10, 10, "JPG"));
    Abre();
    Alt('P');
    for (const Caso& c : casos) {
        const QString ruta = carpeta.filePath(QLatin1String(c.archivo));
        QFile archivo(ruta);
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
        archivo.write(bytes);
        // Closing writes out what is still buffered before the form reads the file.
        archivo.close();
        Alt('M');
        if (!c.tipo) {
            // Refused: the message and the dialog again; cancelling it ends the choice.
            Elige(ruta);
            Elige(QString());
            Asociar()->click();
            EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Texto_Formato}) << c.archivo;
            EXPECT_TRUE(Pendiente().isEmpty()) << c.archivo;
            Alt('R');
            EXPECT_EQ(Logos(), QStringLiteral("0")) << c.archivo;
            continue;
        }
        Asocia(ruta);
        Alt('R');
        // Every accepted file replaces the logo of the same company, so the type goes from TIF to
        // JPG and then to WMF.
        EXPECT_EQ(Tipo_Logo("01"), QLatin1String(c.tipo)) << c.archivo;
        EXPECT_TRUE(dialogos.Toma_Mensajes().empty()) << c.archivo;
    }
}

// A chosen picture belongs to the record on screen at that moment. Each block chooses one and
// leaves that record in a different way. The sizes tell the pictures apart: 20 x 10 is the stored
// one and 40 x 30 the new one.
TEST_F(Empresas, LogoElegidoNoPasaAOtraEmpresa)
{
    const QString guardado = Imagen(QStringLiteral("guardado.bmp"), 20, 10);
    const QString nuevo = Imagen(QStringLiteral("nuevo.bmp"), 40, 30);
    Logo_Guardado("01", guardado);
    Abre();
    Alt('P');

    // Chosen, then another record: nothing waits, and the save of that record stores nothing.
    Alt('M');
    Asocia(nuevo);
    EXPECT_EQ(Logo()->size(), QSize(40, 30));
    // Moving to 02 keeps modify mode, so the next Alt+R really saves a record. The logo count must
    // stay at 1, the one 01 already had.
    Alt('T');
    EXPECT_TRUE(Pendiente().isEmpty());
    EXPECT_EQ(Logo()->size(), QSize(0, 0));
    Alt('R');
    EXPECT_EQ(Logos(), QStringLiteral("1"));
    EXPECT_EQ(Tipo_Logo("02"), QString());

    // Chosen, then Cancelar: nothing stored, the stored logo is shown again.
    Alt('P');
    Alt('M');
    Asocia(nuevo);
    Alt('L');
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Consultando"));
    EXPECT_TRUE(Pendiente().isEmpty());
    EXPECT_EQ(Logo()->size(), QSize(20, 10));
    // Compared byte by byte with the first file, because a count of one would not reveal a
    // replaced picture.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT encode(IMAGEN, 'hex') FROM GN_EMPRESA_IMAGEN WHERE CODIGO_EMPRESA = '01'")),
              QString::fromLatin1(Lee_Archivo(guardado).toHex()));

    // Chosen while modifying, then add mode: the new company gets no logo.
    Alt('M');
    Asocia(nuevo);
    Alt('A');
    EXPECT_TRUE(Pendiente().isEmpty());
    EXPECT_EQ(Logo()->size(), QSize(0, 0));
    Llena("E05", "Quinta", "5-5");
    Alt('R');
    EXPECT_EQ(Tipo_Logo("E05"), QString());

    // In add mode a logo goes with the company it was chosen for, not with the next one.
    Asocia(nuevo);
    Llena("E06", "Sexta", "6-6");
    Alt('R');
    EXPECT_EQ(Tipo_Logo("E06"), QStringLiteral("BMP"));
    EXPECT_TRUE(Pendiente().isEmpty());
    // E07 is saved straight after E06 without choosing a picture, so a pending file left over from
    // that save would show up here.
    Llena("E07", "Séptima", "7-7");
    Alt('R');
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM GN_EMPRESA WHERE CODIGO_EMPRESA = 'E07'")), QStringLiteral("1"));
    EXPECT_EQ(Tipo_Logo("E07"), QString());

    // A cancelled dialog on another company does not bring back the file chosen before.
    Alt('C');
    Muestra(2);
    Alt('M');
    // An empty path stands for a cancelled dialog; neither the mark nor the earlier file may come
    // back.
    Asocia(QString());
    EXPECT_TRUE(Pendiente().isEmpty());
    Alt('R');
    EXPECT_EQ(Tipo_Logo("02"), QString());
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
}

// Deleting a logo acts on the table as soon as the question is answered with yes, without
// accepting the record. For that reason Cancelar cannot undo it.
TEST_F(Empresas, BotonBorraLogoAlInstante)
{
    Logo_Guardado("01", Imagen(QStringLiteral("logo.bmp"), 20, 10));
    Abre();
    Alt('P');
    Alt('M');
    EXPECT_EQ(Logo()->size(), QSize(20, 10));
    dialogos.Responde(Boton_No);
    Borrar_Logo()->click();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Texto_Confirma_Borrado});
    EXPECT_EQ(Logos(), QStringLiteral("1"));

    dialogos.Responde(Boton_Si);
    Borrar_Logo()->click();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Texto_Confirma_Borrado});
    EXPECT_EQ(Logos(), QStringLiteral("0"));
    EXPECT_TRUE(Logo()->pixmap().isNull());
    EXPECT_EQ(Logo()->size(), QSize(0, 0));
    // Cancelar does not bring it back.
    Alt('L');
    EXPECT_EQ(Logos(), QStringLiteral("0"));
    Alt('M');
    // The form knows that the stored logo is gone, so it gives the notice instead of asking again.
    Borrar_Logo()->click();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Texto_Sin_Logo});
}

TEST_F(Empresas, LogoQueNoSeGuardaDeshaceLaEmpresa)
{
    Abre();
    Alt('A');
    const QString ruta = Imagen(QStringLiteral("logo.bmp"), 10, 10);
    Asocia(ruta);
    // The picture was readable when it was chosen but is gone when the save reads it. The company
    // and its logo are saved together, so this failure must take back the new company too.
    QFile::remove(ruta);
    Llena("E08", "Octava", "8-8");
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No se pudo leer el archivo de la imagen: ") + ruta});
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM GN_EMPRESA WHERE CODIGO_EMPRESA = 'E08'")), QStringLiteral("0"));
    // The failed save must end its transaction, or later statements would run inside it.
    EXPECT_FALSE(En_Transaccion());
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Agregando"));
    EXPECT_EQ(Codigo()->text(), QStringLiteral("E08"));
    // The typed values and the pending mark survive, so choosing another file and accepting again
    // completes the same record.
    EXPECT_EQ(Pendiente(), QStringLiteral("*"));

    // Another picture, and the same save goes through whole.
    Asocia(Imagen(QStringLiteral("otro.jpg"), 10, 10, "JPG"));
    Alt('R');
    EXPECT_EQ(Tipo_Logo("E08"), QStringLiteral("JPG"));
}

// This login has no ADM right in GN_USUARIO and no assigned company, so what it can do here comes
// from its rights on the server.
TEST_F(Empresas, AdministradorDelServidorSinADMModifica)
{
    const QString jefe = bd->Crea_Login(QStringLiteral("jefe"), true);
    Usuario(jefe, false, {});
    // If the connection failed, the test would prove nothing about this login, so it stops.
    ASSERT_TRUE(Conecta_BD(jefe, bd->Clave()));
    Abre();
    for (const char* clave : {"Agregar", "Eliminar", "Modificar", "Listado"})
        EXPECT_TRUE(forma->Opciones->findChild<QAction*>(QLatin1String(clave))->isEnabled()) << clave;
    Alt('A');
    Llena("E04", "Cuarta", "4-4");
    Alt('R');
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT ESTADO_EMPRESA FROM GN_EMPRESA WHERE CODIGO_EMPRESA = 'E04'")),
              QStringLiteral("A"));
    // The server administrator sees every active company.
    EXPECT_EQ(Selector(), (QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("E04")}));
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    // The window is destroyed while its connection is still open, and the connection is closed
    // afterwards. Setting menu to null keeps TearDown() from deleting it a second time.
    Forma_Principal = nullptr;
    delete menu;
    menu = nullptr;
    Desconecta_BD();
}

// The companies are the administration right's: its holder changes, adds and deletes any company
// and its logo, also one he is no user of and one others already use or are given.
TEST_F(Empresas, AdministradorQueNoEsUsuarioDeLaEmpresaLaMantiene)
{
    // The user loses 01 and another one receives it, together with E05, which does not exist yet.
    // The user's selector then holds only 02, while the form still lists every company.
    bd->Ejecuta(QStringLiteral("DELETE FROM GN_USUARIO_EMPRESA WHERE USUARIO = '%1' AND CODIGO_EMPRESA = '01'; "
                               "INSERT INTO GN_USUARIO_EMPRESA VALUES ('otro', '01'), ('otro', 'E05')")
                    .arg(bd->Usuario()));
    Empresa("03", "Tercera, S.A.");
    Logo_Guardado("03", Imagen(QStringLiteral("tercera.bmp"), 8, 8));
    Abre();
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")}));
    EXPECT_EQ(Selector(), QStringList{QStringLiteral("02")});
    for (const char* clave : {"Agregar", "Eliminar", "Modificar"})
        EXPECT_TRUE(forma->Opciones->findChild<QAction*>(QLatin1String(clave))->isEnabled()) << clave;

    // Company 01, another user's: changed with a new logo.
    Muestra(1);
    Alt('M');
    Corto()->setText(QStringLiteral("Primera"));
    Estado()->setCurrentIndex(Estado()->findText(QStringLiteral("I: Inactiva")));
    Asocia(Imagen(QStringLiteral("primera.bmp"), 8, 8));
    Alt('R');
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT NOMBRE_CORTO_EMPRESA || '|' || ESTADO_EMPRESA FROM GN_EMPRESA WHERE CODIGO_EMPRESA = '01'")),
              QStringLiteral("Primera|I"));
    EXPECT_EQ(Tipo_Logo("01"), QStringLiteral("BMP"));
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());

    // A company another user was given before it exists.
    Alt('A');
    Llena("E05", "Quinta", "5-5");
    Alt('R');
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT NOMBRE_EMPRESA FROM GN_EMPRESA WHERE CODIGO_EMPRESA = 'E05'")), QStringLiteral("Quinta"));
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());

    // A company nobody uses, deleted with its logo.
    Alt('C');
    // The rows are now 01, 02, 03 and E05, so the third is the company without users.
    Muestra(3);
    Alt('E');
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("03"));
    Alt('R');
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM GN_EMPRESA WHERE CODIGO_EMPRESA = '03'")), QStringLiteral("0"));
    EXPECT_EQ(Tipo_Logo("03"), QString());
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("E05")}));
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    // What hangs from a company still asks for its users.
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("INSERT INTO GN_COLOR VALUES ('01', 'ROJO', 'Rojo', NULL, 'A')")));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Usted no es usuario de la empresa 01")});
}

TEST_F(Empresas, SinDerechosSoloConsulta)
{
    // Changed before Abre() because the buttons follow the right found on opening. Nothing has to
    // be restored: SetUp() creates the user again for each test.
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_ADM = 0"));
    Abre();
    for (const char* clave : {"Agregar", "Eliminar", "Modificar"})
        EXPECT_FALSE(forma->Opciones->findChild<QAction*>(QLatin1String(clave))->isEnabled()) << clave;
    EXPECT_TRUE(forma->Opciones->findChild<QAction*>(QStringLiteral("Listado"))->isEnabled());
    // Neither the shortcut nor a double click may get round the disabled buttons.
    Alt('M');
    QTest::mouseDClick(forma->Registros->viewport(), Qt::LeftButton, {},
                       forma->Registros->visualItemRect(forma->Registros->Item(1)).center());
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Consultando"));
    // The database refuses as well, whatever program calls.
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("SELECT abc_GN_EMPRESA(p_modo_abc => 3, p_codigo_empresa => '01', "
                                            "p_nombre_empresa => 'X', p_nit_empresa => '1', p_estado_empresa => 'I');")));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Usted no posee acceso para administrar las empresas del sistema")});
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT ESTADO_EMPRESA FROM GN_EMPRESA WHERE CODIGO_EMPRESA = '01'")), QStringLiteral("A"));
    // Nor does a user of every company without the right touch a logo.
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_EMPRESA_IMAGEN VALUES ('01', 'BMP', '\\x00')"));
    // He holds no grant on the logos: the server refuses, in the programs' Spanish.
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("Delete From GN_EMPRESA_IMAGEN Where CODIGO_EMPRESA  = '01'")));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Usted no posee acceso para esta operación en la tabla gn_empresa_imagen")});
    EXPECT_EQ(Tipo_Logo("01"), QStringLiteral("BMP"));
}

TEST_F(Empresas, ProcedimientoRechazaModosYDatosInvalidos)
{
    // In the procedure 1 adds, 2 deletes and 3 modifies. Arguments are passed by name, so each
    // case gives only those its check needs. Blanks and NULL both count as a value not given.
    struct Caso {
        const char* llamada;
        const char* mensaje;
    } casos[] = {
        {"p_modo_abc => 4, p_codigo_empresa => '01'", "Modo de mantenimiento no válido: 4"},
        {"p_modo_abc => 3, p_codigo_empresa => 'NADA', p_nombre_empresa => 'X', p_nit_empresa => '1'",
         "La empresa que desea modificar no existe"},
        {"p_modo_abc => 2, p_codigo_empresa => 'NADA'", "La empresa que desea eliminar no existe"},
        {"p_modo_abc => 1, p_codigo_empresa => '  '", "Debe indicar el código de la empresa"},
        {"p_modo_abc => 1, p_codigo_empresa => 'E1', p_nombre_empresa => ' ', p_nit_empresa => '1'",
         "Debe ingresar el nombre comercial de la empresa"},
        {"p_modo_abc => 3, p_codigo_empresa => '01', p_nombre_empresa => 'X', p_nit_empresa => NULL",
         "Debe ingresar el N.I.T. de la empresa"},
        {"p_modo_abc => 3, p_codigo_empresa => '01', p_nombre_empresa => 'X', p_nit_empresa => '1', p_estado_empresa => 'X'",
         "El estado de la empresa debe ser A (activa) o I (inactiva)"},
    };
    for (const Caso& c : casos) {
        EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("SELECT abc_GN_EMPRESA(%1);").arg(QLatin1String(c.llamada)))) << c.llamada;
        // Exactly one message per call: the first check that fails ends the procedure.
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QString::fromUtf8(c.mensaje)}) << c.llamada;
    }
    // A new company is active whatever status comes.
    EXPECT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT abc_GN_EMPRESA(p_modo_abc => 1, p_codigo_empresa => 'E1', "
                                           "p_nombre_empresa => 'Uno', p_nit_empresa => '1', p_estado_empresa => 'I');")));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT ESTADO_EMPRESA FROM GN_EMPRESA WHERE CODIGO_EMPRESA = 'E1'")), QStringLiteral("A"));
    // E1 exists since the call above, so adding it again is refused as a duplicate and not because
    // of its values.
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("SELECT abc_GN_EMPRESA(p_modo_abc => 1, p_codigo_empresa => 'E1', "
                                            "p_nombre_empresa => 'Otra', p_nit_empresa => '1');")));
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Ya existe un registro con el identificador que desea agregar")});
}

TEST_F(Empresas, ElMarcoDelLogoSeEstiraConLaForma)
{
    Abre();
    QWidget* sub = Ventana_Hija(forma);
    ASSERT_NE(sub, nullptr);
    // Start above the form's least size, which the fonts of the machine decide.
    const QSize inicio = sub->minimumSize().expandedTo(QSize(900, 700));
    sub->resize(inicio);
    QApplication::processEvents();
    const int ancho_marco = forma->Mantenimiento->width();
    const int alto_logo = Marco_Logo()->height();
    // 200 pixels wider and 100 higher; the checks below say which part of the form receives each.
    sub->resize(inicio + QSize(200, 100));
    QApplication::processEvents();
    // The detail keeps its width on the right edge; the list takes the rest; the logo frame the height.
    EXPECT_EQ(forma->Mantenimiento->width(), ancho_marco);
    // QRect::right() is the last pixel inside the rectangle, so adding 1 gives the edge. The
    // detail ends 2 pixels before the form's border, and the list 4 pixels before the detail.
    EXPECT_EQ(forma->Mantenimiento->geometry().right() + 1, forma->width() - 2);
    EXPECT_EQ(forma->Registros->geometry().right() + 1, forma->Mantenimiento->x() - 4);
    EXPECT_EQ(Marco_Logo()->height(), alto_logo + 100);
}

// In a work area smaller than the form, the form scrolls inside its window, which fits the area,
// and every command stays in sight: no toolbar button behind an overflow arrow, Aceptar/Cancelar
// below the detail, and the accept bar clear of the logo frame.
TEST_F(Empresas, EnUnAreaPequenaLosComandosSiguenAlAlcance)
{
    Abre();
    menu->resize(720, 480);
    QMdiSubWindow* sub = Ventana_Hija(forma);
    ASSERT_NE(sub, nullptr);
    sub->resize(300, 200);
    Asienta_Eventos();
    // The form must still be in the same child window after the resizing, or the checks on sub
    // would look at the wrong one.
    ASSERT_EQ(Ventana_Hija(forma), sub);
    auto* desplazable = qobject_cast<AreaDesplazable*>(sub->widget());
    ASSERT_NE(desplazable, nullptr);
    EXPECT_EQ(Problemas_Ventana(menu->Area, sub), QStringList());
    // The form is never squeezed below the least size its contents ask for; what does not fit is
    // reached by scrolling.
    EXPECT_GE(forma->width(), static_cast<QWidget*>(forma.data())->minimumSizeHint().width());
    EXPECT_GE(forma->height(), static_cast<QWidget*>(forma.data())->minimumSizeHint().height());
    // The maximum of a scroll bar is 0 when there is nothing to scroll, so a sum above 0 means
    // that at least one direction scrolls.
    EXPECT_GT(desplazable->horizontalScrollBar()->maximum() + desplazable->verticalScrollBar()->maximum(), 0);
    for (QToolBar* barra : {forma->Opciones, forma->Botones}) {
        // This is the name Qt gives the arrow button of a toolbar whose actions do not fit. It may
        // not exist at all, so null is accepted as well as hidden.
        auto* extension = barra->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        EXPECT_TRUE(!extension || !extension->isVisible()) << qPrintable(barra->objectName());
        for (QAction* a : barra->actions()) {
            // Separators and hidden actions have no button that the user should be able to see.
            if (a->isSeparator() || !a->isVisible()) continue;
            QWidget* boton = barra->widgetForAction(a);
            ASSERT_NE(boton, nullptr);
            EXPECT_TRUE(boton->isVisible()) << qPrintable(a->text());
            EXPECT_TRUE(barra->rect().contains(boton->geometry())) << qPrintable(a->text());
        }
    }
    const QRect detalle = forma->Mantenimiento->geometry();
    EXPECT_TRUE(forma->rect().contains(detalle));
    const QRect botones = forma->Botones->geometry();
    EXPECT_TRUE(forma->Mantenimiento->rect().contains(botones));
    EXPECT_FALSE(botones.intersects(Marco_Logo()->geometry()));
    EXPECT_GE(botones.top(), Marco_Logo()->geometry().bottom());
    // The logo buttons say what they do.
    EXPECT_EQ(Asociar()->accessibleName(), QStringLiteral("Agregar logotipo"));
    EXPECT_EQ(Asociar()->toolTip(), QStringLiteral("Agregar logotipo"));
    EXPECT_EQ(Borrar_Logo()->accessibleName(), QStringLiteral("Eliminar logotipo"));
    EXPECT_EQ(Borrar_Logo()->toolTip(), QStringLiteral("Eliminar logotipo"));
}

TEST_F(Empresas, ListadoMuestraTodasLasEmpresas)
{
    // An inactive company, to show that the listing does not filter by status. It also makes the
    // expected total 3.
    Empresa("09", "Novena", "I");
    bd->Ejecuta(QStringLiteral("UPDATE GN_EMPRESA SET NOMBRE_CORTO_EMPRESA = 'PRIMERA', DIRECCION_EMPRESA = 'Calle 1', "
                               "TELEFONO_EMPRESA = '2200-0001' WHERE CODIGO_EMPRESA = '01'"));
    // The test needs the variable KVL_RAIZ to point at the folder that holds reports/.
    Ruta_Reportes = qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/reports/");
    const QString pdf = carpeta.filePath(QStringLiteral("empresas.pdf"));
    Abre();
    QStringList lineas;
    // Runs when the preview opens: it copies the text, draws the pages into a PDF and closes the
    // dialog. The locals captured by reference are still alive because all of this happens during
    // Alt('D').
    dialogos.Guion([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Catálogo de empresas"));
        EXPECT_TRUE(d.windowState() & Qt::WindowMaximized);
        ControlReporte* control = Forma_Principal->CReport();
        lineas = control->Texto().split(QLatin1Char('\n'));
        QPdfWriter escritor(pdf);
        EXPECT_TRUE(control->Dibuja(escritor));
        d.reject();
    });
    // Listado is open to a user without the right ADM as well.
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_ADM = 0"));
    Alt('D');
    // Focus can be checked only once the main window is active again after the dialog.
    Reactiva();
    EXPECT_TRUE(forma->Registros->hasFocus());
    // Returns the first line with that beginning, or an empty string, so a company not listed
    // makes the comparisons below fail.
    const auto linea = [&lineas](const QString& inicio) {
        for (const QString& l : lineas)
            if (l.startsWith(inicio)) return l;
        return QString();
    };
    // Every company, active or not, in code order; each on two lines.
    const QString primera = linea(QStringLiteral("01 "));
    // Columns sit at fixed positions in the text: short name from 7, name from 28, tax number from
    // 109 and status from 125. The second line puts the address under the name and the telephone
    // under the tax number.
    EXPECT_EQ(primera.mid(7, 20).trimmed(), QStringLiteral("PRIMERA"));
    EXPECT_EQ(primera.mid(28, 80).trimmed(), QStringLiteral("Primera, S.A."));
    EXPECT_EQ(primera.mid(109, 15).trimmed(), QStringLiteral("123-4"));
    EXPECT_EQ(primera.mid(125).trimmed(), QStringLiteral("A: Activa"));
    const qsizetype fila = lineas.indexOf(primera);
    // With an index of -1, fila + 1 would silently point at the first line of the report.
    ASSERT_GE(fila, 0);
    EXPECT_EQ(lineas.value(fila + 1).mid(28, 80).trimmed(), QStringLiteral("Calle 1"));
    EXPECT_EQ(lineas.value(fila + 1).mid(109).trimmed(), QStringLiteral("2200-0001"));
    EXPECT_EQ(linea(QStringLiteral("09 ")).mid(125).trimmed(), QStringLiteral("I: Inactiva"));
    EXPECT_LT(lineas.indexOf(primera), lineas.indexOf(linea(QStringLiteral("02 "))));
    EXPECT_LT(lineas.indexOf(linea(QStringLiteral("02 "))), lineas.indexOf(linea(QStringLiteral("09 "))));
    // The label is 18 characters long, so what follows it is the count: 01, 02 and 09.
    EXPECT_EQ(linea(QStringLiteral("Total de empresas:")).mid(18).trimmed(), QStringLiteral("3"));
    EXPECT_TRUE(lineas.constFirst().startsWith(QStringLiteral("CATÁLOGO DE EMPRESAS")));
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
}

TEST_F(Empresas, SinEmpresasLaVentanaAbreLaFormaYElListadoLoDice)
{
    // The user keeps the companies assigned to it; none of them exists yet.
    bd->Ejecuta(QStringLiteral("DELETE FROM GN_EMPRESA"));
    Ruta_Reportes = qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/reports/");
    Abre();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Se detectó que no existen empresas de trabajo, defina una o "
                                                                 "más empresas a ser administradas.")});
    // The form is open once, even though Abre() also asks for it through the menu.
    EXPECT_EQ(menu->Area->subWindowList().size(), 1);
    // With no rows the listing ends in a message and no preview opens, so no dialog script is
    // queued.
    Alt('D');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No se encontró información para: CATÁLOGO DE EMPRESAS")});
    // The first company, once added, reaches the selector.
    Alt('A');
    Llena("01", "Primera", "1-1");
    Alt('R');
    EXPECT_EQ(Selector(), QStringList{QStringLiteral("01")});
    // The first company added also becomes the current one, without the user choosing it.
    EXPECT_EQ(menu->ID_EMPRESA(), QStringLiteral("01"));
}

TEST_F(Empresas, ListadoSinPlantilla)
{
    // The folder exists but holds no report template. The path ends with a slash because the file
    // name is joined directly to it, as the expected message shows.
    Ruta_Reportes = carpeta.path() + QLatin1Char('/');
    Abre();
    QTest::keyClick(forma, Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No se puede localizar el archivo: ") + carpeta.path()
                                                  + QStringLiteral("/GN_Empresa.rpt REVISE LA INFORMACION EN EL ARCHIVO INI.")});
}

}  // namespace
