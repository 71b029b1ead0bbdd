/*
 * Drives the form that holds a company's settings for new customers through real key presses,
 * clicks and widget edits, against a store database. The same settings are compared in three
 * places: the widgets, the table row read back with SQL, and the program-wide Omision_ variables.
 * The fixture first puts the rows in a known state. Each test then opens the form, acts on it and
 * reads the other two places. Dialogs are answered by scripts handed over beforehand, and message
 * texts are collected afterwards. The variables outlive a single test, so a test that relies on
 * their starting values reloads them first.
 */
#include "frame/forms/FormaLista.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "pos/FUN_PV_CLIENTE_OMISION.h"
#include "pos/lisMONEDA_PV.h"
#include "pos/lisNIVEL_PRECIO_PV.h"
#include "pos/manCLIENTE_OMISION_PV.h"
#include "pos/tests/PruebaCatalogoTienda.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>

#include <functional>

namespace {

class ClienteOmisionPV : public PruebaCatalogoTienda<manCLIENTE_OMISION_PV> {
protected:
    // The base set-up comes first because the statements after it need the open database. Company
    // 01 keeps one known row and other companies have none, so company 02 starts as a first-time
    // insert. EUR is added for company 02 only, and ON CONFLICT lets the insert run again before
    // each test.
    void SetUp() override
    {
        PruebaCatalogoTienda::SetUp();
        bd->Ejecuta(QStringLiteral("DELETE FROM PV_CLIENTE_OMISION WHERE CODIGO_EMPRESA <> '01';"
                                   "UPDATE PV_CLIENTE_OMISION SET EXENTO_IVA = 'N', IVA_EN_PRECIO = 'S', DESCUENTO_CLIENTE = 2.5,"
                                   " PAGA_EN_CHEQUES = 'S', CODIGO_MONEDA = 'GTQ', CODIGO_NIVEL_PRECIO = NULL;"
                                   "INSERT INTO PV_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO,"
                                   " TASA_EQUIVALENTE_A_BASE) VALUES ('02', 'EUR', 'Euros', 'E', 9) ON CONFLICT DO NOTHING"));
        Borra_Configuracion(QStringLiteral("Características en nuevos clientes  (manCLIENTE_OMISION_PV)"));
    }
    // Finds a widget of the form by object name and type; a right name with the wrong type also
    // gives null. EXPECT is used because ASSERT cannot return from a function that has a return
    // value, so the null still reaches the caller.
    template <typename T> T* C(const char* nombre)
    {
        T* control = forma->findChild<T*>(QLatin1String(nombre));
        EXPECT_NE(control, nullptr) << nombre;
        return control;
    }
    QLineEdit* Caja(const char* nombre) { return C<QLineEdit>(nombre); }
    QComboBox* Combo(const char* nombre) { return C<QComboBox>(nombre); }
    QString Des(const char* nombre) { return C<QLabel>(nombre)->text(); }
    // Selects the first entry that starts with the given text, so "S" picks "S: Si". If nothing
    // matches, the test is marked failed and the selection stays as it was.
    static void Elige(QComboBox* combo, const QString& inicio)
    {
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).startsWith(inicio)) {
                combo->setCurrentIndex(i);
                return;
            }
        ADD_FAILURE() << "sin " << inicio.toStdString();
    }
    // Reads the stored row as one string: exempt, tax in price and cheques run together, then
    // discount, currency and price level, as in "NSS/2.500/GTQ/Null". The level needs coalesce
    // because joining a NULL would make the whole string NULL. Without a row the result is an
    // empty string.
    static QString Fila(const char* empresa)
    {
        return bd->Valor(QStringLiteral("SELECT EXENTO_IVA || IVA_EN_PRECIO || PAGA_EN_CHEQUES || '/' || DESCUENTO_CLIENTE || '/' || "
                                        "rtrim(CODIGO_MONEDA) || '/' || coalesce(rtrim(CODIGO_NIVEL_PRECIO), 'Null') "
                                        "FROM PV_CLIENTE_OMISION WHERE CODIGO_EMPRESA = '%1'")
                             .arg(QLatin1String(empresa)));
    }
    // The order here differs from Fila: the cheque setting comes last instead of third.
    static QStringList Variables()
    {
        return {Omision_EXENTO_IVA,        Omision_IVA_EN_PRECIO,       Omision_DESCUENTO_CLIENTE,
                Omision_CODIGO_MONEDA,     Omision_CODIGO_NIVEL_PRECIO, Omision_PAGA_EN_CHEQUES};
    }
    // Picks the row of codigo in the list shown, noting the list.
    std::function<void(QDialog&)> Elige_En_Lista(const QString& codigo, QDialog** lista)
    {
        // The script runs later, while the list is open, so the code is captured by value and the
        // pointer behind lista must still be valid then.
        return [codigo, lista](QDialog& d) {
            auto& l = static_cast<FormaLista&>(d);
            *lista = &d;
            // Rows are numbered from 1, and codes are trimmed before comparing because they may
            // carry padding.
            for (int i = 1; i <= l.Registros->Total_Filas(); ++i)
                if (l.Registros->Item(i)->text(0).trimmed() == codigo) l.Registros->setCurrentItem(l.Registros->Item(i));
            QTest::keyClick(l.Registros, Qt::Key_R, Qt::AltModifier);
        };
    }
};

TEST_F(ClienteOmisionPV, LaOpcionAbreElEditorConLaFilaDeLaEmpresa)
{
    Comprueba_Opcion("B_CLIENTE_OMISION", "manCLIENTE_OMISION_PV");
    Abre();
    EXPECT_EQ(forma->Modo_Forma, 3);
    EXPECT_EQ(forma->windowTitle(), QStringLiteral("Características en nuevos clientes  (manCLIENTE_OMISION_PV)"));
    const std::pair<const char*, const char*> etiquetas[] = {
        {"EXENTO_IVA", "Exento IVA :"},         {"IVA_EN_PRECIO", "IVA en precio :"}, {"PAGA_EN_CHEQUES", "Maneja cheque :"},
        {"DESCUENTO_CLIENTE", "% Descuento :"}, {"CODIGO_MONEDA", "Moneda :"},        {"CODIGO_NIVEL_PRECIO", "Nivel de precio :"}};
    for (const auto& [campo, texto] : etiquetas) {
        // The temporary byte arrays last until the end of this statement, which is long enough for
        // the search by name.
        auto* lbl = C<QLabel>(QByteArray(QByteArray("lbl") + campo).constData());
        EXPECT_EQ(lbl->text(), QString::fromUtf8(texto)) << campo;
        EXPECT_EQ(lbl->buddy(), C<QWidget>(campo)) << campo;
    }
    EXPECT_EQ(C<QLabel>("lblCASIFICACION")->text(), QStringLiteral("Categoría"));
    // Aceptar and Cancelar inside the fixed window.
    for (const char* clave : {"Aceptar", "Cancelar"}) {
        QWidget* boton = forma->Botones->widgetForAction(Boton_Barra(forma->Botones, QLatin1String(clave)));
        // ASSERT stops the test here because the next lines dereference the button.
        ASSERT_NE(boton, nullptr) << clave;
        EXPECT_TRUE(boton->isVisible()) << clave;
        EXPECT_TRUE(forma->rect().contains(QRect(boton->mapTo(forma, QPoint(0, 0)), boton->size()))) << clave;
    }

    EXPECT_EQ(Combo("EXENTO_IVA")->currentText(), QStringLiteral("N: No"));
    EXPECT_EQ(Combo("IVA_EN_PRECIO")->currentText(), QStringLiteral("S: Si"));
    EXPECT_EQ(Combo("PAGA_EN_CHEQUES")->currentText(), QStringLiteral("S: Si"));
    EXPECT_EQ(Caja("DESCUENTO_CLIENTE")->text(), QStringLiteral("2.500"));
    EXPECT_EQ(Caja("CODIGO_MONEDA")->text(), QStringLiteral("GTQ"));
    EXPECT_EQ(Des("desCODIGO_MONEDA"), QStringLiteral("Quetzales"));
    EXPECT_TRUE(Caja("CODIGO_NIVEL_PRECIO")->text().isEmpty());
    EXPECT_TRUE(Des("desCODIGO_NIVEL_PRECIO").isEmpty());

    // Both codes come from the till's one instance of their list.
    QDialog* lista = nullptr;
    // The script must be in place before F4 opens the list, since the checks right after the key
    // press already read the chosen code.
    dialogos.Guion(Elige_En_Lista(QStringLiteral("MAY"), &lista));
    QTest::keyClick(Caja("CODIGO_NIVEL_PRECIO"), Qt::Key_F4);
    // Comparing addresses proves that the shared list object was shown, not another one of the
    // same class.
    EXPECT_EQ(lista, &Lista_Unica<lisNIVEL_PRECIO_PV>());
    EXPECT_EQ(Caja("CODIGO_NIVEL_PRECIO")->text(), QStringLiteral("MAY"));
    EXPECT_EQ(Des("desCODIGO_NIVEL_PRECIO"), QStringLiteral("Precio al por mayor"));
    dialogos.Guion(Elige_En_Lista(QStringLiteral("USD"), &lista));
    QTest::mouseDClick(C<QLabel>("desCODIGO_MONEDA"), Qt::LeftButton);
    EXPECT_EQ(lista, &Lista_Unica<lisMONEDA_PV>());
    EXPECT_EQ(Caja("CODIGO_MONEDA")->text(), QStringLiteral("USD"));
    EXPECT_EQ(Des("desCODIGO_MONEDA"), QStringLiteral("Dólares de los Estados Unidos"));

    // Enter in any field saves; the window stays and the program-wide copy follows.
    Elige(Combo("EXENTO_IVA"), QStringLiteral("S"));
    Caja("DESCUENTO_CLIENTE")->setFocus();
    QTest::keyClick(Caja("DESCUENTO_CLIENTE"), Qt::Key_Return);
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Fila("01"), QStringLiteral("SSS/2.500/USD/MAY"));
    // The variables keep the codes padded to five characters, "USD" plus two blanks, whereas Fila
    // trims them.
    EXPECT_EQ(Variables(), (QStringList{QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("2.500"), QStringLiteral("USD  "),
                                        QStringLiteral("MAY  "), QStringLiteral("S")}));
    EXPECT_TRUE(forma->isVisible());
}

TEST_F(ClienteOmisionPV, SinFilaPideLoRequeridoEnSuOrdenYLaPrimeraVezInserta)
{
    ventana.empresa = QStringLiteral("02");
    // The company has just changed, so the variables are read again; with no row for 02 all six
    // become empty.
    Lee_Cliente_Omision_PV();
    EXPECT_EQ(Variables(), QStringList(6, QString()));
    Abre();
    for (const char* combo : {"EXENTO_IVA", "IVA_EN_PRECIO", "PAGA_EN_CHEQUES"}) EXPECT_EQ(Combo(combo)->currentIndex(), -1) << combo;
    EXPECT_EQ(Caja("DESCUENTO_CLIENTE")->text(), QStringLiteral("0.000"));
    // The discount starts at 0.000, which would count as filled in, so it is cleared to make the
    // save stop there too.
    Caja("DESCUENTO_CLIENTE")->clear();
    // Each step fills the field that stopped the save before; the price level may stay empty.
    const std::pair<const char*, std::function<void()>> pasos[] = {
        {"EXENTO_IVA", [this] { Elige(Combo("EXENTO_IVA"), QStringLiteral("N")); }},
        {"IVA_EN_PRECIO", [this] { Elige(Combo("IVA_EN_PRECIO"), QStringLiteral("N")); }},
        {"PAGA_EN_CHEQUES", [this] { Elige(Combo("PAGA_EN_CHEQUES"), QStringLiteral("S")); }},
        {"DESCUENTO_CLIENTE", [this] { Caja("DESCUENTO_CLIENTE")->setText(QStringLiteral("5")); }},
        // A currency the company lacks is kept as typed, without a description.
        {"CODIGO_MONEDA", [this] { Caja("CODIGO_MONEDA")->setText(QStringLiteral("ZZZ")); }},
    };
    // Each pass tries to save, checks that focus landed on the missing field and that no row
    // exists yet, and only then fills it. The first pass stops at EXENTO_IVA, the second at
    // IVA_EN_PRECIO, and so on; after the fifth fill the save below succeeds.
    for (const auto& [campo, llena] : pasos) {
        Alt('R');
        EXPECT_TRUE(C<QWidget>(campo)->hasFocus()) << campo;
        EXPECT_EQ(Fila("02"), QString()) << campo;
        llena();
    }
    EXPECT_TRUE(Des("desCODIGO_MONEDA").isEmpty());
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // "5" is stored as 5.000, and the empty price level is stored as NULL, which Fila shows as
    // "Null".
    EXPECT_EQ(Fila("02"), QStringLiteral("NNS/5.000/ZZZ/Null"));
    EXPECT_EQ(Variables(), (QStringList{QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("5.000"), QStringLiteral("ZZZ  "),
                                        QString(), QStringLiteral("S")}));
    // The other company's row is untouched, and a second save changes the one row.
    EXPECT_EQ(Fila("01"), QStringLiteral("NSS/2.500/GTQ/Null"));
    // This currency was inserted for company 02 in SetUp, so unlike ZZZ it gets a description.
    Caja("CODIGO_MONEDA")->setText(QStringLiteral("EUR"));
    EXPECT_EQ(Des("desCODIGO_MONEDA"), QStringLiteral("Euros"));
    Alt('R');
    EXPECT_EQ(Fila("02"), QStringLiteral("NNS/5.000/EUR/Null"));
    Alt('L');
    // Closing may finish only after more events are handled, so the wait runs the event loop until
    // forma is null.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !forma; }));
}

TEST_F(ClienteOmisionPV, ElDescuentoAdmiteTresDecimales)
{
    Abre();
    QLineEdit* descuento = Caja("DESCUENTO_CLIENTE");
    descuento->setFocus();
    // Handling the pending events lets the focus change take effect; the whole text is then
    // selected, so the keys typed next replace 2.500 instead of adding to it.
    QApplication::processEvents();
    EXPECT_EQ(descuento->selectedText(), QStringLiteral("2.500"));
    QTest::keyClicks(descuento, QStringLiteral("12.3456"));
    // The fourth decimal, 6, is refused with one message, and the digits before it stay.
    EXPECT_EQ(descuento->text(), QStringLiteral("12.345"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Este valor admite como máximo 3 decimales")});
    // Moving the focus away makes the field finish its edit, which must leave the three decimals
    // as typed.
    Caja("CODIGO_MONEDA")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(descuento->text(), QStringLiteral("12.345"));
    // A value the table refuses is reported and leaves the stored row and the program-wide copy.
    Lee_Cliente_Omision_PV();
    descuento->setText(QStringLiteral("150"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_EQ(Fila("01"), QStringLiteral("NSS/2.500/GTQ/Null"));
    // The variables were reloaded from the reset row just before the refused save, so 2.500 cannot
    // be left over from an earlier test.
    EXPECT_EQ(Omision_DESCUENTO_CLIENTE, QStringLiteral("2.500"));
}

}  // namespace
