// The store's customers and their pick list on a real store database, opened from KVL_PV's main
// window: the demo customers listed by NIT, a customer added with the code 0 and the settings for
// new customers, changed and removed through the store's procedure, the refusals that leave the
// table as it was, and the list filtered by the end of the NIT and a lowest code.
#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Listas.h"
#include "pos/lisCLIENTE_PV.h"
#include "pos/selCLIENTE_PV.h"
#include "pos/tests/PruebaCatalogoTienda.h"
#include "tests/support/PruebaLista.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

const QString Seccion_Forma = QStringLiteral(" Clientes (selCLIENTE_PV)");
// The customers of the demo company added by the tests, as the procedure wrote them.
const QString Consulta_Nuevos = QStringLiteral(
    "SELECT coalesce(string_agg(concat_ws('|', rtrim(NIT_CLIENTE), CODIGO_CLIENTE, coalesce(NOMBRE_FACTURA, 'Null'), "
    "coalesce(DIRECCION_FACTURA, 'Null'), coalesce(TELEFONO_CLIENTE, 'Null'), EXENTO_IVA, IVA_EN_PRECIO, DESCUENTO_CLIENTE, "
    "rtrim(CODIGO_MONEDA), coalesce(CODIGO_NIVEL_PRECIO, 'Null'), PAGA_EN_CHEQUES, ACTUALIZAR_REGISTRO), ' ' ORDER BY NIT_CLIENTE), '') "
    "FROM PV_CLIENTE WHERE CODIGO_EMPRESA = '01' AND (CODIGO_CLIENTE = 0 OR ACTUALIZAR_REGISTRO = 1)");

class ClientesTienda : public PruebaCatalogoTienda<selCLIENTE_PV> {
protected:
    void SetUp() override
    {
        PruebaCatalogoTienda::SetUp();
        Ejecuta(QStringLiteral("DELETE FROM PV_CLIENTE WHERE CODIGO_CLIENTE NOT IN (1, 2, 3, 8);"
                               "UPDATE PV_CLIENTE SET ACTUALIZAR_REGISTRO = 0, NOMBRE_FACTURA = 'La Esperanza Sucursal Norte' "
                               "WHERE NIT_CLIENTE = '7654321-0';"
                               "DELETE FROM PV_CLIENTE_OMISION;"
                               "INSERT INTO PV_CLIENTE_OMISION VALUES ('01', 'N', 'S', 0, 'N', 'GTQ', NULL);"));
        Borra_Configuracion(Seccion_Forma);
    }
    QLineEdit* Caja(const char* nombre) { return Campo<QLineEdit>(nombre); }
    QPlainTextEdit* Texto(const char* nombre) { return Campo<QPlainTextEdit>(nombre); }
    QComboBox* Lista(const char* nombre) { return Campo<QComboBox>(nombre); }
    // The settings the detail shows: the three lists, discount, currency and level (padded as
    // stored) with their descriptions.
    QString Caracteristicas()
    {
        return QStringList{Lista("EXENTO_IVA")->currentText(),      Lista("IVA_EN_PRECIO")->currentText(),
                           Lista("PAGA_EN_CHEQUES")->currentText(), Caja("DESCUENTO_CLIENTE")->text(),
                           Caja("CODIGO_MONEDA")->text().trimmed(), Campo<QLabel>("desCODIGO_MONEDA")->text(),
                           Caja("CODIGO_NIVEL_PRECIO")->text().trimmed(),     Campo<QLabel>("desCODIGO_NIVEL_PRECIO")->text()}
            .join(QLatin1Char('|'));
    }
    void Elige_Fila(const QString& nit, int ocurrencia = 0)
    {
        int vistas = 0;
        for (int i = 1; i <= forma->Registros->Total_Filas(); ++i)
            if (forma->Registros->Item(i)->text(0).trimmed() == nit && vistas++ == ocurrencia) {
                forma->Registros->setCurrentItem(forma->Registros->Item(i));
                return;
            }
        ADD_FAILURE() << "sin " << nit.toStdString();
    }
    QString Nuevos() { return Valor(Consulta_Nuevos); }
};

TEST_F(ClientesTienda, AbreDesdeElMenuConLosClientesPorNitYMuestraSusCaracteristicas)
{
    Comprueba_Opcion("B_CLIENTE", "selCLIENTE_PV");
    Abre();
    EXPECT_EQ(forma->windowTitle(), Seccion_Forma);
    Comprueba_Etiquetas({{"NIT_CLIENTE", "N.I.T. :"},
                         {"CODIGO_CLIENTE", "Código :"},
                         {"NOMBRE_FACTURA", "Nombre :"},
                         {"DIRECCION_FACTURA", "Dirección :"},
                         {"TELEFONO_CLIENTE", "Teléfono :"},
                         {"EXENTO_IVA", "Exento IVA :"},
                         {"IVA_EN_PRECIO", "IVA en precio :"},
                         {"DESCUENTO_CLIENTE", "% Descuento :"},
                         {"PAGA_EN_CHEQUES", "Maneja cheque :"},
                         {"CODIGO_MONEDA", "Moneda :"},
                         {"CODIGO_NIVEL_PRECIO", "Nivel de precio :"}});
    EXPECT_EQ(Largo_Maximo(Caja("NIT_CLIENTE")), 25);
    EXPECT_EQ(Largo_Maximo(Caja("TELEFONO_CLIENTE")), 30);
    QStringList encabezados;
    for (int c = 0; c < forma->Registros->columnCount(); ++c) encabezados << forma->Registros->headerItem()->text(c);
    EXPECT_EQ(encabezados, (QStringList{QStringLiteral("N.I.T."), QStringLiteral("Código"), QStringLiteral("Nombre"),
                                        QStringLiteral("Dirección"), QStringLiteral("Teléfono"), QStringLiteral("Exento"),
                                        QStringLiteral("IVA en precio"), QStringLiteral("% Descuento"), QStringLiteral("Cheques"),
                                        QStringLiteral("Moneda"), QStringLiteral("Nivel Precio")}));
    // One row per NIT, ordered by NIT: the client with two NITs is listed twice.
    QStringList ordenados = Codigos();
    ordenados.sort();
    EXPECT_EQ(Codigos().size(), 5);
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(NIT_CLIENTE), ' ' ORDER BY rtrim(NIT_CLIENTE)) FROM PV_CLIENTE")),
              Codigos().join(QLatin1Char(' ')));

    Elige_Fila(QStringLiteral("331144-2"));
    EXPECT_EQ(Caja("CODIGO_CLIENTE")->text(), QStringLiteral("3"));
    EXPECT_EQ(Texto("NOMBRE_FACTURA")->toPlainText(), QStringLiteral("Municipalidad de la Antigua Guatemala"));
    EXPECT_EQ(Caja("TELEFONO_CLIENTE")->text(), QStringLiteral("7832-1122"));
    EXPECT_EQ(Caracteristicas(), QStringLiteral("S: Si|S: Si|S: Si|0.000|GTQ|Quetzales||"));
    Elige_Fila(QStringLiteral("1234567-8"));
    EXPECT_EQ(Caracteristicas(), QStringLiteral("N: No|S: Si|S: Si|2.500|GTQ|Quetzales||"));

    Alt('A');
    Comprueba_Detalle_Cabe({Caja("NIT_CLIENTE"), Caja("CODIGO_CLIENTE"), Texto("DIRECCION_FACTURA"), Caja("CODIGO_NIVEL_PRECIO"),
                            Campo<QLabel>("desCODIGO_NIVEL_PRECIO")});
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(ClientesTienda, UnClienteNuevoTieneElCodigoCeroYLasCaracteristicasDeLosNuevos)
{
    Abre();
    Ejecuta(QStringLiteral("UPDATE PV_NIVEL_PRECIO SET DESCRIPCION_NIVEL_PRECIO = 'Precio al por mayor' WHERE CODIGO_NIVEL_PRECIO = 'MAY'"));
    Alt('A');
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Agregando"));
    EXPECT_TRUE(Caja("NIT_CLIENTE")->hasFocus());
    EXPECT_EQ(Caja("CODIGO_CLIENTE")->text(), QStringLiteral("0"));
    EXPECT_EQ(Caracteristicas(), QStringLiteral("N: No|S: Si|N: No|0.000|GTQ|Quetzales||"));
    // Only the identity is typed: the settings are shown, never edited.
    for (QWidget* fijo : std::initializer_list<QWidget*>{Caja("CODIGO_CLIENTE"), Lista("EXENTO_IVA"), Lista("IVA_EN_PRECIO"),
                                                         Caja("DESCUENTO_CLIENTE"), Lista("PAGA_EN_CHEQUES"),
                                                         Caja("CODIGO_MONEDA"), Caja("CODIGO_NIVEL_PRECIO")})
        EXPECT_FALSE(fijo->isEnabled()) << fijo->objectName().toStdString();

    // Without a NIT: a beep, the focus on it, nothing written.
    Texto("NOMBRE_FACTURA")->setPlainText(QStringLiteral("Sin NIT"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_TRUE(Caja("NIT_CLIENTE")->hasFocus());
    EXPECT_EQ(Nuevos(), QString());

    QTest::keyClicks(Caja("NIT_CLIENTE"), QStringLiteral("99887-k"));
    EXPECT_EQ(Caja("NIT_CLIENTE")->text(), QStringLiteral("99887-K"));
    Texto("NOMBRE_FACTURA")->setPlainText(QStringLiteral("Tienda Nueva"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // Address and telephone left empty are Null; the row waits to be sent to the central office.
    EXPECT_EQ(Nuevos(), QStringLiteral("99887-K|0|Tienda Nueva|Null|Null|N|S|0.000|GTQ|Null|N|1"));
    // Still adding, cleared again with the settings for new customers.
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Agregando"));
    EXPECT_TRUE(Caja("NIT_CLIENTE")->text().isEmpty());
    EXPECT_EQ(Caja("CODIGO_CLIENTE")->text(), QStringLiteral("0"));
    EXPECT_TRUE(Texto("NOMBRE_FACTURA")->toPlainText().isEmpty());
    EXPECT_EQ(Caracteristicas(), QStringLiteral("N: No|S: Si|N: No|0.000|GTQ|Quetzales||"));
    EXPECT_TRUE(Codigos().contains(QStringLiteral("99887-K")));

    // The NIT of a central client may be a store customer too; a second store customer under it may not.
    QTest::keyClicks(Caja("NIT_CLIENTE"), QStringLiteral("CF"));
    Caja("TELEFONO_CLIENTE")->setText(QStringLiteral("5555-0000"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Codigos().count(QStringLiteral("CF")), 2);
    QTest::keyClicks(Caja("NIT_CLIENTE"), QStringLiteral("CF"));
    Texto("DIRECCION_FACTURA")->setPlainText(QStringLiteral("Otra"));
    Comprueba_Rechazo("repetido", "Ya existe un registro con el identificador que desea agregar", nullptr, Consulta_Nuevos);
    EXPECT_EQ(Nuevos(), QStringLiteral("99887-K|0|Tienda Nueva|Null|Null|N|S|0.000|GTQ|Null|N|1 "
                                       "CF|0|Null|Null|5555-0000|N|S|0.000|GTQ|Null|N|1"));
}

TEST_F(ClientesTienda, SinCaracteristicasDeLosNuevosNoSeAgregaNinguno)
{
    Ejecuta(QStringLiteral("DELETE FROM PV_CLIENTE_OMISION"));
    Abre();
    Alt('A');
    EXPECT_EQ(Lista("EXENTO_IVA")->currentIndex(), -1);
    EXPECT_EQ(Lista("IVA_EN_PRECIO")->currentIndex(), -1);
    EXPECT_EQ(Lista("PAGA_EN_CHEQUES")->currentIndex(), -1);
    EXPECT_EQ(Caracteristicas(), QStringLiteral("|||||||"));
    QTest::keyClicks(Caja("NIT_CLIENTE"), QStringLiteral("4321"));
    Comprueba_Rechazo("sin características", "Debe parametrizar las características generales de los nuevos clientes", nullptr,
                      Consulta_Nuevos);
    EXPECT_EQ(Nuevos(), QString());
}

TEST_F(ClientesTienda, SeCambianNombreDireccionYTelefonoYSeElimina)
{
    Abre();
    Elige_Fila(QStringLiteral("7654321-0"));
    Alt('M');
    EXPECT_TRUE(Texto("NOMBRE_FACTURA")->hasFocus());
    EXPECT_FALSE(Caja("NIT_CLIENTE")->isEnabled());
    Texto("NOMBRE_FACTURA")->setPlainText(QStringLiteral("La Esperanza Norte"));
    Caja("TELEFONO_CLIENTE")->clear();
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // NIT, code and settings stay; the change is marked for the central office.
    EXPECT_EQ(Nuevos(), QStringLiteral("7654321-0|1|La Esperanza Norte|Calzada Roosevelt 22-43 zona 11|Null|N|S|2.500|GTQ|Null|S|1"));
    EXPECT_EQ(ListaRegistros::Celda(forma->Registros->Seleccionado(), 1).trimmed(), QStringLiteral("7654321-0"));
    EXPECT_EQ(ListaRegistros::Celda(forma->Registros->Seleccionado(), 3), QStringLiteral("La Esperanza Norte"));

    // Removed: the list goes to its first row, shown in the fields.
    Alt('C');
    Elige_Fila(QStringLiteral("7654321-0"));
    Alt('E');
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_FALSE(Codigos().contains(QStringLiteral("7654321-0")));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_CLIENTE WHERE NIT_CLIENTE = '7654321-0'")), QStringLiteral("0"));
    EXPECT_EQ(forma->Registros->Indice(forma->Registros->Seleccionado()), 1);
    EXPECT_EQ(Caja("NIT_CLIENTE")->text(), Codigos().front());
    Ejecuta(QStringLiteral("INSERT INTO PV_CLIENTE VALUES ('01', '7654321-0', 1, 'La Esperanza Sucursal Norte', "
                           "'Calzada Roosevelt 22-43 zona 11', '2334-5566', 'N', 'S', 2.5, 'GTQ', NULL, 'S', 0)"));
}

// The pick list, opened as the sale screen and the return voucher open it.
class ListaClientesTienda : public PruebaCatalogoTienda<selCLIENTE_PV> {
protected:
    void SetUp() override
    {
        PruebaCatalogoTienda::SetUp();
        Ejecuta(QStringLiteral("DELETE FROM PV_CLIENTE WHERE CODIGO_CLIENTE NOT IN (1, 2, 3, 8);"
                               "INSERT INTO PV_CLIENTE (CODIGO_EMPRESA, NIT_CLIENTE, CODIGO_CLIENTE, NOMBRE_FACTURA, EXENTO_IVA, "
                               "IVA_EN_PRECIO, CODIGO_MONEDA, PAGA_EN_CHEQUES) VALUES "
                               "('01', '100-567', 50, 'Termina', 'N', 'S', 'GTQ', 'N'), "
                               "('01', '567-100', 60, 'Empieza', 'N', 'S', 'GTQ', 'N'), "
                               "('01', 'A_4%', 0, 'Comodines', 'N', 'S', 'GTQ', 'N'), "
                               "('01', 'AB45', 0, 'Parecido', 'N', 'S', 'GTQ', 'N'), "
                               "('02', '9-567', 70, 'Otra empresa', 'N', 'S', 'GTQ', 'N');"));
        Borra_Configuracion(QStringLiteral("Lista de clientes  (lisCLIENTE_PV)"));
    }
    // Opens the list with the caller's three values; what it shows, and what it returns for the
    // row chosen (none: Cancelar; a NIT not listed: Aceptar without a row, then Cancelar).
    QStringList Abre_Lista(const char* columna, const char* nit, const char* codigo, const QString& elegido, QString& devuelto)
    {
        Intercambio intercambio;
        Apila_Valor(QString::fromUtf8(columna));
        Apila_Valor(QString::fromUtf8(nit));
        Apila_Valor(QString::fromUtf8(codigo));
        QStringList filas;
        dialogos.Guion([&](QDialog& d) {
            auto& l = static_cast<lisCLIENTE_PV&>(d);
            for (int i = 1; i <= l.Registros->Total_Filas(); ++i)
                filas << l.Registros->Item(i)->text(0).trimmed() + QLatin1Char('|') + l.Registros->Item(i)->text(1).trimmed();
            for (int i = 1; i <= l.Registros->Total_Filas(); ++i)
                if (l.Registros->Item(i)->text(0).trimmed() == elegido) l.Registros->setCurrentItem(l.Registros->Item(i));
            if (!elegido.isEmpty()) QTest::keyClick(l.Registros, Qt::Key_R, Qt::AltModifier);
            if (l.isVisible()) QTest::keyClick(l.Registros, Qt::Key_L, Qt::AltModifier);
        });
        lisCLIENTE_PV lista;
        QStringList valores;
        devuelto = Elige_De_Lista(lista, valores) && !valores.isEmpty() ? valores.first().trimmed() : QStringLiteral("<nada>");
        return filas;
    }
};

TEST_F(ListaClientesTienda, FiltraPorElFinalDelNitYPorElCodigoMinimo)
{
    QString devuelto;
    // Both filters empty: every customer of the company, ordered by NIT.
    const QStringList todos = Abre_Lista("1", "", "", QStringLiteral("CF"), devuelto);
    EXPECT_EQ(todos.size(), 9);
    EXPECT_FALSE(todos.join(QLatin1Char(' ')).contains(QStringLiteral("9-567")));
    EXPECT_EQ(devuelto, QStringLiteral("CF"));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());

    // The NITs that end with the digits, not those that only hold them.
    EXPECT_EQ(Abre_Lista("1", "567", "", QStringLiteral("100-567"), devuelto), QStringList{QStringLiteral("100-567|50")});
    EXPECT_EQ(devuelto, QStringLiteral("100-567"));
    // Wildcards typed are looked for as they are.
    EXPECT_EQ(Abre_Lista("1", "_4%", "", QStringLiteral("A_4%"), devuelto), QStringList{QStringLiteral("A_4%|0")});
    EXPECT_EQ(devuelto, QStringLiteral("A_4%"));
    EXPECT_EQ(Abre_Lista("1", "\\", "", QString(), devuelto), QStringList());

    // From code 50 up, still ordered by NIT; the selector "2" returns the code.
    EXPECT_EQ(Abre_Lista("2", "", "50", QStringLiteral("567-100"), devuelto),
              (QStringList{QStringLiteral("100-567|50"), QStringLiteral("567-100|60")}));
    EXPECT_EQ(devuelto, QStringLiteral("60"));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());

    // An apostrophe cannot end the pattern early: it is warned about and looked for as a blank.
    EXPECT_EQ(Abre_Lista("1", "0' Or '1", "", QString(), devuelto), QStringList());
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
}

TEST_F(ListaClientesTienda, AceptarSinFilaAvisaYLaListaSigueAbierta)
{
    QString devuelto;
    EXPECT_EQ(Abre_Lista("1", "no-existe", "", QStringLiteral("-"), devuelto), QStringList());
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Se detectó que no existen registros para seleccionar")});
    // Closed only by Cancelar.
    EXPECT_EQ(devuelto, QStringLiteral("<nada>"));
}

}  // namespace
