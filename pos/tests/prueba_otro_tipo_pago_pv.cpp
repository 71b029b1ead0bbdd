// The store's other payment types on a real store database: a type with its data items saved as
// shown, the special kinds that fix item 1 (titled after the store's currency description), the
// first item a new type starts with, the checks that only move the focus, the currency picked from
// the store's list, and what the procedure refuses.
#include "frame/db/Conexion.h"
#include "frame/forms/FormaLista.h"
#include "frame/ui/Listas.h"
#include "pos/selOTRO_TIPO_PAGO_PV.h"
#include "pos/tests/PruebaCatalogoTienda.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString Seccion_Forma = QStringLiteral(" Otros tipos de pago (selOTRO_TIPO_PAGO_PV)");

class OtrosTiposPagoTienda : public PruebaCatalogoTienda<selOTRO_TIPO_PAGO_PV> {
protected:
    void SetUp() override
    {
        PruebaCatalogoTienda::SetUp();
        Ejecuta(QStringLiteral("DELETE FROM PV_OTRO_TIPO_PAGO WHERE CODIGO_TIPO_PAGO NOT IN ('TRANS', 'VALE');"
                               "UPDATE PV_MONEDA SET DESCRIPCION_MONEDA = 'Dólares de los Estados Unidos'"
                               " WHERE CODIGO_MONEDA = 'USD';"));
        Borra_Configuracion(Seccion_Forma);
        Borra_Configuracion(QStringLiteral("Lista de monedas  (lisMONEDA_PV)"));
    }
    QString Tipos_En_BD()
    {
        return Valor(QStringLiteral(
            "SELECT coalesce(string_agg(concat_ws('|', rtrim(CODIGO_TIPO_PAGO), coalesce(DESCRIPCION_CORTA_TIPO_PAGO, 'Null'), "
            "TIPO_COL1, TITULO_COL1, coalesce(TIPO_COL2, 'Null'), coalesce(TITULO_COL2, 'Null'), coalesce(TIPO_COL3, 'Null'), "
            "coalesce(TITULO_COL3, 'Null'), coalesce(TIPO_COL4, 'Null'), coalesce(TITULO_COL4, 'Null'), "
            "coalesce(TIPO_PAGO_ESPECIAL, 'Null'), coalesce(rtrim(CODIGO_MONEDA), 'Null')), ';' ORDER BY CODIGO_TIPO_PAGO), '') "
            "FROM PV_OTRO_TIPO_PAGO WHERE CODIGO_TIPO_PAGO NOT IN ('TRANS', 'VALE')"));
    }
    QLineEdit* Codigo() { return Campo<QLineEdit>("CODIGO_TIPO_PAGO"); }
    QLineEdit* Corta() { return Campo<QLineEdit>("DESCRIPCION_CORTA_TIPO_PAGO"); }
    QComboBox* Especial() { return Campo<QComboBox>("TIPO_PAGO_ESPECIAL"); }
    QLineEdit* Moneda() { return Campo<QLineEdit>("CODIGO_MONEDA"); }
    QLabel* Des_Moneda() { return Campo<QLabel>("desCODIGO_MONEDA"); }
    QComboBox* Clase(int n) { return forma->findChild<QComboBox*>(QStringLiteral("TIPO_COL%1").arg(n)); }
    QLineEdit* Titulo(int n) { return forma->findChild<QLineEdit*>(QStringLiteral("TITULO_COL%1").arg(n)); }
    QString Modo() { return forma->Mantenimiento->title(); }
    static void Elige(QComboBox* combo, const QString& inicio)
    {
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).startsWith(inicio)) combo->setCurrentIndex(i);
    }
    // The four data items as the detail shows them: kind|title, and "x" when they cannot be changed.
    QString Datos()
    {
        QStringList r;
        for (int n = 1; n <= 4; ++n)
            r << Clase(n)->currentText() + QLatin1Char('|') + Titulo(n)->text() + (Clase(n)->isEnabled() ? "" : "|x");
        return r.join(QLatin1Char(';'));
    }
    void Muestra(const char* codigo)
    {
        for (int i = 1; i <= forma->Registros->Total_Filas(); ++i)
            if (forma->Registros->Item(i)->text(0).trimmed() == QLatin1String(codigo))
                forma->Registros->setCurrentItem(forma->Registros->Item(i));
    }
};

TEST_F(OtrosTiposPagoTienda, AbreDesdeElMenuYAgregaUnTipoConSusDatos)
{
    Comprueba_Opcion("B_OTRO_TIPO_PAGO", "selOTRO_TIPO_PAGO_PV");
    Abre();
    EXPECT_EQ(forma->windowTitle(), Seccion_Forma);
    Comprueba_Etiquetas({{"CODIGO_TIPO_PAGO", "Código :"},
                         {"DESCRIPCION_CORTA_TIPO_PAGO", "Descripción corta :"},
                         {"TIPO_PAGO_ESPECIAL", "Tipo especial :"},
                         {"CODIGO_MONEDA", "Moneda :"},
                         {"TIPO_COL1", "Tipo de dato :"},
                         {"TITULO_COL4", "Título :"}});
    EXPECT_EQ(Campo<QGroupBox>("frmDATOS")->title(), QStringLiteral("Datos a solicitar"));
    EXPECT_EQ(Campo<QWidget>("DESCRIPCION_TIPO_PAGO"), nullptr);
    EXPECT_EQ(Campo<QWidget>("ESTADO_TIPO_PAGO"), nullptr);
    QStringList encabezados;
    for (int c = 0; c < forma->Registros->columnCount(); ++c) encabezados << forma->Registros->headerItem()->text(c);
    EXPECT_EQ(encabezados,
              (QStringList{QStringLiteral("Código"), QStringLiteral("Descripción corta"), QStringLiteral("Columna 1"),
                           QStringLiteral("Título 1"), QStringLiteral("Columna 2"), QStringLiteral("Título 2"),
                           QStringLiteral("Columna 3"), QStringLiteral("Título 3"), QStringLiteral("Columna 4"),
                           QStringLiteral("Título 4"), QStringLiteral("Tipo Especial"), QStringLiteral("Moneda")}));
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("TRANS"), QStringLiteral("VALE")}));
    EXPECT_EQ(ListaRegistros::Celda(forma->Registros->Item(2), 11), QStringLiteral("Vale"));
    EXPECT_EQ(ListaRegistros::Celda(forma->Registros->Item(1), 11), QStringLiteral(" "));

    // After an ordinary type a new one starts with a text first item, every item free.
    Muestra("TRANS");
    EXPECT_EQ(Datos(), QStringLiteral("C: Alfanumérico|No. Transfer.|x;C: Alfanumérico|Banco|x;F: Fecha|Fecha|x;||x"));
    Alt('A');
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_TRUE(Codigo()->hasFocus());
    Comprueba_Detalle_Cabe({Codigo(), Corta(), Especial(), Moneda(), Clase(4), Titulo(4)});
    EXPECT_EQ(Datos(), QStringLiteral("C: Alfanumérico|;|;|;|"));
    QTest::keyClicks(Codigo(), QStringLiteral("tar"));
    EXPECT_EQ(Codigo()->text(), QStringLiteral("TAR"));
    QTest::keyClicks(Corta(), QStringLiteral("Tarjeta regalo"));
    Titulo(1)->setText(QStringLiteral(" No. Tarjeta "));
    Elige(Clase(3), QStringLiteral("F"));
    Titulo(3)->setText(QStringLiteral("Vence"));
    QTest::keyClicks(Moneda(), QStringLiteral("usd"));
    EXPECT_EQ(Moneda()->text(), QStringLiteral("USD"));
    EXPECT_EQ(Des_Moneda()->text(), QStringLiteral("Dólares de los Estados Unidos"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Tipos_En_BD(), QStringLiteral("TAR|Tarjeta regalo|C|No. Tarjeta|Null|Null|F|Vence|Null|Null|Null|USD"));
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_EQ(Datos(), QStringLiteral("C: Alfanumérico|;|;|;|"));
}

TEST_F(OtrosTiposPagoTienda, LosTiposEspecialesFijanElPrimerDato)
{
    Abre();
    // After a special type, a new type starts with no first item.
    Muestra("VALE");
    EXPECT_EQ(Especial()->currentText(), QStringLiteral("V: Vales"));
    EXPECT_EQ(Datos(), QStringLiteral("N: Numérico|No. Vale|x;||x;||x;||x"));
    Alt('A');
    EXPECT_EQ(Datos(), QStringLiteral("|;|;|;|"));
    Elige(Clase(2), QStringLiteral("C"));
    Titulo(2)->setText(QStringLiteral("Se pierde"));
    Elige(Especial(), QStringLiteral("R"));
    EXPECT_EQ(Datos(), QStringLiteral("N: Numérico|No. Recibo|x;||x;||x;||x"));
    Elige(Especial(), QStringLiteral("M"));
    EXPECT_EQ(Datos(), QStringLiteral("N: Numérico|Monto |x;||x;||x;||x"));
    Moneda()->setText(QStringLiteral("USD"));
    EXPECT_EQ(Datos(), QStringLiteral("N: Numérico|Monto DÓLARES DE LOS ESTAD|x;||x;||x;||x"));
    // Emptying the currency keeps the title; the empty kind frees every item.
    Moneda()->clear();
    EXPECT_EQ(Des_Moneda()->text(), QString());
    EXPECT_EQ(Titulo(1)->text(), QStringLiteral("Monto DÓLARES DE LOS ESTAD"));
    Especial()->setCurrentIndex(0);
    EXPECT_EQ(Datos(), QStringLiteral("|;|;|;|"));
    Elige(Especial(), QStringLiteral("M"));
    Moneda()->setText(QStringLiteral("GTQ"));
    Codigo()->setText(QStringLiteral("QUE"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Tipos_En_BD(), QStringLiteral("QUE|Null|N|Monto QUETZALES|Null|Null|Null|Null|Null|Null|M|GTQ"));

    // Without a currency the title is saved trimmed; a currency the store lacks is kept as typed.
    Codigo()->setText(QStringLiteral("SIN"));
    Elige(Especial(), QStringLiteral("M"));
    Especial()->setCurrentIndex(0);
    Elige(Especial(), QStringLiteral("M"));
    Alt('R');
    Codigo()->setText(QStringLiteral("EUR"));
    Elige(Especial(), QStringLiteral("M"));
    Moneda()->setText(QStringLiteral("EUR"));
    EXPECT_EQ(Des_Moneda()->text(), QString());
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Tipos_En_BD(), QStringLiteral("EUR|Null|N|Monto|Null|Null|Null|Null|Null|Null|M|EUR;"
                                            "QUE|Null|N|Monto QUETZALES|Null|Null|Null|Null|Null|Null|M|GTQ;"
                                            "SIN|Null|N|Monto|Null|Null|Null|Null|Null|Null|M|Null"));

    // Shown again, a row keeps its stored title while the currency code stays the same, and
    // takes the currency's present description when the code changes.
    Ejecuta(QStringLiteral("UPDATE PV_MONEDA SET DESCRIPCION_MONEDA = 'Quetzal' WHERE CODIGO_MONEDA = 'GTQ';"
                           "INSERT INTO PV_OTRO_TIPO_PAGO VALUES ('01', 'QU2', NULL, 'N', 'Monto Q', NULL, NULL, NULL, NULL,"
                           " NULL, NULL, 'M', 'GTQ');"));
    Alt('C');
    forma->Refresh_data();
    EXPECT_EQ(forma->Registros->currentItem()->text(0).trimmed(), QStringLiteral("EUR"));
    Muestra("QUE");
    EXPECT_EQ(Titulo(1)->text(), QStringLiteral("Monto QUETZAL"));
    Muestra("QU2");
    EXPECT_EQ(Titulo(1)->text(), QStringLiteral("Monto Q"));
    Muestra("SIN");
    Muestra("QU2");
    EXPECT_EQ(Titulo(1)->text(), QStringLiteral("Monto QUETZAL"));
}

TEST_F(OtrosTiposPagoTienda, RequeridosYParesQueSoloMuevenElFoco)
{
    Abre();
    Alt('A');
    Clase(1)->setCurrentIndex(-1);
    Alt('R');
    EXPECT_TRUE(Codigo()->hasFocus());
    Codigo()->setText(QStringLiteral("X1"));
    Alt('R');
    EXPECT_TRUE(Clase(1)->hasFocus());
    Elige(Clase(1), QStringLiteral("N"));
    Alt('R');
    EXPECT_TRUE(Titulo(1)->hasFocus());
    Titulo(1)->setText(QStringLiteral("Número"));

    // Every kind without its title comes before any title without its kind.
    Titulo(2)->setText(QStringLiteral("Banco"));
    Elige(Clase(4), QStringLiteral("F"));
    Alt('R');
    EXPECT_TRUE(Titulo(4)->hasFocus());
    Titulo(4)->setText(QStringLiteral("Fecha"));
    Alt('R');
    EXPECT_TRUE(Clase(2)->hasFocus());
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Tipos_En_BD(), QString());

    // The blank kind empties its title; item 4 without item 2 or 3 is saved as it is.
    Elige(Clase(2), QStringLiteral("C"));
    Elige(Clase(2), QStringLiteral(" "));
    EXPECT_TRUE(Titulo(2)->text().isEmpty());
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Tipos_En_BD(), QStringLiteral("X1|Null|N|Número|Null|Null|Null|Null|F|Fecha|Null|Null"));

    // A repeated code is refused by the database, and the form keeps what was typed.
    Codigo()->setText(QStringLiteral("X1"));
    Elige(Clase(1), QStringLiteral("C"));
    Titulo(1)->setText(QStringLiteral("Otro"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_EQ(Codigo()->text(), QStringLiteral("X1"));
    EXPECT_EQ(Tipos_En_BD(), QStringLiteral("X1|Null|N|Número|Null|Null|Null|Null|F|Fecha|Null|Null"));
}

TEST_F(OtrosTiposPagoTienda, LaMonedaSeEligeDeLaListaDeLaTienda)
{
    Abre();
    Alt('A');
    auto elige = [](const QString& codigo, QStringList* monedas = nullptr) {
        return [=](QDialog& d) {
            auto& lista = static_cast<FormaLista&>(d);
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Lista de monedas  (lisMONEDA_PV)"));
            for (int i = 1; i <= lista.Registros->Total_Filas(); ++i) {
                const QString texto = ListaRegistros::Celda(lista.Registros->Item(i), 1).trimmed();
                if (monedas) *monedas << texto;
                if (texto == codigo) lista.Registros->setCurrentItem(lista.Registros->Item(i));
            }
            QTest::keyClick(lista.Registros, Qt::Key_R, Qt::AltModifier);
        };
    };
    QStringList monedas;
    dialogos.Guion(elige(QStringLiteral("USD"), &monedas));
    Moneda()->setFocus();
    QTest::keyClick(Moneda(), Qt::Key_F4);
    EXPECT_EQ(monedas, (QStringList{QStringLiteral("GTQ"), QStringLiteral("USD")}));
    EXPECT_EQ(Moneda()->text(), QStringLiteral("USD"));
    EXPECT_EQ(Des_Moneda()->text(), QStringLiteral("Dólares de los Estados Unidos"));
    for (const char* control : {"desCODIGO_MONEDA", "lblCODIGO_MONEDA", "CONLIS"}) {
        const QString otra = Moneda()->text() == QLatin1String("USD") ? QStringLiteral("GTQ") : QStringLiteral("USD");
        dialogos.Guion(elige(otra));
        QTest::mouseDClick(Campo<QWidget>(control), Qt::LeftButton);
        EXPECT_EQ(Moneda()->text(), otra) << control;
    }
    // Cancelled: the currency stays.
    const QString antes = Moneda()->text();
    dialogos.Guion([](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    QTest::mouseDClick(Moneda(), Qt::LeftButton);
    EXPECT_EQ(Moneda()->text(), antes);
    EXPECT_TRUE(dialogos.Sin_Pendientes());
}

TEST_F(OtrosTiposPagoTienda, ModificarYEliminar)
{
    Ejecuta(QStringLiteral("INSERT INTO PV_OTRO_TIPO_PAGO VALUES ('01', 'BORR', NULL, 'C', 'Dato', NULL, NULL, NULL, NULL,"
                           " NULL, NULL, NULL, NULL)"));
    Abre();
    Muestra("TRANS");
    Alt('M');
    EXPECT_FALSE(Codigo()->isEnabled());
    EXPECT_TRUE(Corta()->hasFocus());
    Elige(Clase(2), QStringLiteral(" "));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT concat_ws('|', TIPO_COL2, TITULO_COL2, TIPO_COL3, TITULO_COL3) FROM PV_OTRO_TIPO_PAGO"
                                   " WHERE CODIGO_TIPO_PAGO = 'TRANS'")),
              QStringLiteral("F|Fecha"));

    Alt('C');
    Muestra("BORR");
    Alt('E');
    EXPECT_EQ(Modo(), QStringLiteral("Eliminando"));
    EXPECT_FALSE(Especial()->isEnabled());
    EXPECT_FALSE(Campo<QLabel>("CONLIS")->isVisible());
    Titulo(1)->clear();
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_OTRO_TIPO_PAGO WHERE CODIGO_TIPO_PAGO = 'BORR'")), QStringLiteral("0"));
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("TRANS"), QStringLiteral("VALE")}));
}

}  // namespace
