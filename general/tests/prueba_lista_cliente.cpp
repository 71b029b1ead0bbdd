/*
 * Drives the client list dialog through a database fixture, much as a user would. The suite loads
 * companies, clients and tax identities once, and the tests only read them. An argument goes onto
 * the shared value stack, a script queued in dialogos acts inside the modal dialog, and the
 * outcome is popped off the stack afterwards. An accepted row leaves its values with True on top,
 * while a cancelled list leaves False. Tests therefore compare the stack height before and after,
 * to show that the argument was consumed and nothing extra was left.
 */
#include "frame/ui/Dialogos.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "general/lisCLIENTE.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/VentanaPrueba.h"

#include <QHeaderView>
#include <QTest>

namespace {

class ListaClientes : public PruebaBD {
protected:
    // The base runs first because the inserts go through bd. Client 12 is inserted before client
    // 1, so a list showing insertion order would fail the check that 12 comes last.
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        // Client 1 has three tax identities, 2 none, 3 is inactive, 12 has one; client 5 belongs to
        // another company.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Empresa uno', '1'), "
            "  ('E02', 'Empresa dos', '2');"
            "INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, TELEFONO_CLIENTE, DIRECCION_CLIENTE, "
            "  EMAIL_CLIENTE, FECHA_INICIO_RELACION, LIMITE_CREDITO_CLIENTE, SALDO_CLIENTE, EXENTO_IVA, IVA_EN_PRECIO, "
            "  UBICACION_CLIENTE, TIPO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, CODIGO_CONDICION, "
            "  PAGA_EN_CHEQUES, ESTADO_CLIENTE) VALUES "
            "  ('E01', 12, 'Doce', NULL, NULL, NULL, DATE '2024-01-01', 0, 0, 'N', 'S', 'L', 'E', 'MAY', 'GTQ', 'B', 'CRE', 'S', 'A'), "
            "  ('E01', 1, 'Ana', '2230-0001', 'Zona 1', 'ana@correo', DATE '2024-01-01', 5000, 1500.5, 'N', 'S', 'L', 'I', "
            "   'DET', 'GTQ', 'A', 'CON', 'N', 'A'), "
            "  ('E01', 2, 'Beto', NULL, NULL, NULL, DATE '2024-01-01', 0, 0, 'N', 'S', 'L', 'I', 'DET', 'GTQ', NULL, 'CON', 'N', 'A'), "
            "  ('E01', 3, 'Carla', NULL, NULL, NULL, DATE '2024-01-01', 0, 0, 'N', 'S', 'L', 'I', 'DET', 'GTQ', NULL, 'CON', 'N', 'I'), "
            "  ('E02', 5, 'Otra', NULL, NULL, NULL, DATE '2024-01-01', 0, 0, 'N', 'S', 'L', 'I', 'DET', 'GTQ', NULL, 'CON', 'N', 'A');"
            "INSERT INTO GN_CLIENTE_NIT (CODIGO_EMPRESA, CODIGO_CLIENTE, NIT_CLIENTE, NOMBRE_FACTURA) VALUES "
            "  ('E01', 1, '111-1', NULL), ('E01', 1, '222-2', 'Ana S.A.'), ('E01', 1, 'CF', NULL), "
            "  ('E01', 3, '333-3', NULL), ('E01', 12, '12-K', NULL), ('E02', 5, '555-5', NULL);"));
    }
    // The list works for company E01, which it gets from the main window, so ventana must be in
    // place before a dialog opens. The settings section removed is the list's own window title; a
    // sort order kept by an earlier run would otherwise change what the tests see.
    void SetUp() override
    {
        PruebaBD::SetUp();
        ventana.empresa = QStringLiteral("E01");
        Forma_Principal = &ventana;
        Borra_Configuracion(QStringLiteral("Lista de clientes  (lisCLIENTE)"));
    }
    void TearDown() override
    {
        // ventana is a member of the fixture and dies with it, so the global pointer must be
        // cleared first.
        Forma_Principal = nullptr;
        PruebaBD::TearDown();
    }
    // The rows shown, each as "code NIT".
    static QStringList Filas(const lisCLIENTE& l)
    {
        // Items and cells count from 1 here: cell 1 is the code and cell 3 the NIT.
        QStringList r;
        for (int i = 1; i <= l.Registros->Total_Filas(); ++i)
            r << ListaRegistros::Celda(l.Registros->Item(i), 1) + QLatin1Char(' ') + ListaRegistros::Celda(l.Registros->Item(i), 3);
        return r;
    }
    // Sorts as text. Used where a test fixes which rows appear but not the order of one client's
    // identities.
    static QStringList Ordenadas(QStringList l)
    {
        l.sort();
        return l;
    }
    // Opens the list with the argument, hands it to the script, and returns what the list shows.
    QStringList Muestra(const QString& argumento, const std::function<void(lisCLIENTE&)>& guion)
    {
        lisCLIENTE lista;
        QStringList vistas;
        // The script is queued before the modal call, which returns only once the dialog is
        // closed. The rows are copied before guion runs, because guion may sort the list again or
        // close it.
        dialogos.Guion([&](QDialog& d) {
            auto& l = static_cast<lisCLIENTE&>(d);
            vistas = Filas(l);
            guion(l);
        });
        // One value is pushed even when the argument is empty. The dialog's results stay on the
        // stack, and the caller has to pop them.
        Apila_Valor(argumento);
        Dialogos().Ejecuta_Modal(lista);
        return vistas;
    }
    VentanaPrueba ventana;
};

TEST_F(ListaClientes, UnaFilaPorNitDeCadaClienteActivoYDevuelveCodigoYNit)
{
    Intercambio intercambio;
    const int tope = Tope_Pila();
    QStringList titulos;
    QString fila_ana;
    const QStringList vistas = Muestra(QString(), [&](lisCLIENTE& l) {
        EXPECT_EQ(l.windowTitle(), QStringLiteral("Lista de clientes  (lisCLIENTE)"));
        // Header texts count from 0, while the cells read below count from 1.
        for (int i = 0; i < l.Registros->columnCount(); ++i) titulos << l.Registros->headerItem()->text(i);
        for (int i = 1; i <= l.Registros->Total_Filas(); ++i) {
            ItemLista* item = l.Registros->Item(i);
            // The row is found by its NIT rather than by position, since the order within client 1
            // is not fixed by the test. Choosing 222-2 among three rows shows that the selected
            // identity is returned, not just the client.
            if (ListaRegistros::Celda(item, 3) != QLatin1String("222-2")) continue;
            QStringList celdas;
            for (int c = 1; c <= 11; ++c) celdas << ListaRegistros::Celda(item, c);
            fila_ana = celdas.join(QLatin1Char('|'));
            l.Registros->setCurrentItem(item);
        }
        QTest::keyClick(l.Registros, Qt::Key_Return);
    });
    // Client 2 has no tax identity, 3 is inactive, 5 belongs to another company.
    EXPECT_EQ(Ordenadas(vistas), (QStringList{QStringLiteral("1 111-1"), QStringLiteral("1 222-2"), QStringLiteral("1 CF"),
                                             QStringLiteral("12 12-K")}));
    // By code first.
    EXPECT_EQ(vistas.last(), QStringLiteral("12 12-K"));
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("N.I.T."),
                                    QStringLiteral("Teléfono"), QStringLiteral("Dirección"), QStringLiteral("Correo electrónico"),
                                    QStringLiteral("Saldo"), QStringLiteral("Clase"), QStringLiteral("Moneda"),
                                    QStringLiteral("N.Precio"), QStringLiteral("C.Pago")}));
    // The name is the client's own, Ana, and not the invoice name 'Ana S.A.' stored with this NIT.
    // The balance 1500.5 appears as 1,500.50.
    EXPECT_EQ(fila_ana, QStringLiteral("1|Ana|222-2|2230-0001|Zona 1|ana@correo|1,500.50|DET|GTQ|A|CON"));
    // From the bottom of the stack: code, NIT, True.
    ASSERT_EQ(Tope_Pila(), tope + 3);
    // Values come off in reverse order: the True flag, then the NIT, then the code.
    EXPECT_TRUE(Desapila_Valor().toBool());
    EXPECT_EQ(Desapila_Valor().toString(), QStringLiteral("222-2"));
    EXPECT_EQ(Desapila_Valor().toString(), QStringLiteral("1"));
    EXPECT_EQ(Tope_Pila(), tope);
}

TEST_F(ListaClientes, ConCodigoSoloLasIdentidadesDeEseCliente)
{
    Intercambio intercambio;
    struct Caso { const char* argumento; QStringList filas; };
    // Argument "1" must not bring client 12, so the code is matched whole and not as a prefix.
    // Clients 3 and 5 do have a tax identity, so only their state and their company keep them out.
    const Caso casos[] = {
        {"12", {QStringLiteral("12 12-K")}},
        {"1", {QStringLiteral("1 111-1"), QStringLiteral("1 222-2"), QStringLiteral("1 CF")}},
        // Inactive, of another company, without identities, unknown.
        {"3", {}}, {"5", {}}, {"2", {}}, {"99", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.argumento);
        const QStringList vistas = Muestra(QLatin1String(c.argumento), [](lisCLIENTE& l) { l.reject(); });
        EXPECT_EQ(Ordenadas(vistas), c.filas);
        // Popped in each pass, so that one case's False is not left beneath the next case's
        // argument.
        EXPECT_FALSE(Desapila_Valor().toBool());
    }
    // Elige_De_Lista gives the code and the NIT in column order.
    lisCLIENTE lista;
    dialogos.Guion([](QDialog& d) {
        auto& l = static_cast<lisCLIENTE&>(d);
        // With argument "12" the list holds a single row, so item 1 is 12-K. Alt+R accepts it just
        // as Enter does in the first test.
        l.Registros->setCurrentItem(l.Registros->Item(1));
        QTest::keyClick(l.Registros, Qt::Key_R, Qt::AltModifier);
    });
    Apila_Valor(QStringLiteral("12"));
    QStringList valores;
    EXPECT_TRUE(Elige_De_Lista(lista, valores));
    EXPECT_EQ(valores, (QStringList{QStringLiteral("12"), QStringLiteral("12-K")}));
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
}

// A rejected argument must give an empty list, not an unfiltered one. The warning about the value
// is expected once, although the column click reads the rows again.
TEST_F(ListaClientes, UnArgumentoQueNoEsNumeroNoLlegaALaConsulta)
{
    Intercambio intercambio;
    const int tope = Tope_Pila();
    const QStringList vistas = Muestra(QStringLiteral("1 or 1=1"), [](lisCLIENTE& l) {
        // Sorting reads again with the same filter: still nothing.
        l.Registros_ColumnClick(2);
        EXPECT_EQ(l.Registros->Total_Filas(), 0);
        // Accepting with no rows only adds the second message and keeps the dialog open, so the
        // script has to close it with reject().
        QTest::keyClick(l.Registros, Qt::Key_R, Qt::AltModifier);
        EXPECT_TRUE(l.isVisible());
        l.reject();
    });
    EXPECT_TRUE(vistas.isEmpty());
    EXPECT_EQ(dialogos.Toma_Textos(),
              (QStringList{QStringLiteral("Se detectó que ha ingresado un valor que no es numérico: 1 or 1=1"),
                           QStringLiteral("Se detectó que no existen registros para seleccionar")}));
    EXPECT_FALSE(Desapila_Valor().toBool());
    EXPECT_EQ(Tope_Pila(), tope);
}

// The first click on a column sorts descending and the second ascending, giving "10D" and then
// "10A" for column 10. Client 1 fills three rows with equal keys, so the test looks only at where
// the single row of client 12 lands: first when descending, since B follows A and CRE follows CON,
// and last when ascending.
TEST_F(ListaClientes, OrdenPorNivelDePrecioYCondicion)
{
    Intercambio intercambio;
    for (int columna : {10, 11}) {
        SCOPED_TRACE(columna);
        Muestra(QString(), [columna](lisCLIENTE& l) {
            auto codigos = [&l] {
                QStringList r;
                for (int i = 1; i <= l.Registros->Total_Filas(); ++i) r << ListaRegistros::Celda(l.Registros->Item(i), 1);
                return r;
            };
            // Client 1 has "A" / "CON", client 12 "B" / "CRE".
            l.Registros_ColumnClick(columna);
            EXPECT_EQ(l.Orden_Actual, QString::number(columna) + QLatin1Char('D'));
            EXPECT_EQ(codigos().first(), QStringLiteral("12"));
            l.Registros_ColumnClick(columna);
            EXPECT_EQ(l.Orden_Actual, QString::number(columna) + QLatin1Char('A'));
            EXPECT_EQ(codigos().last(), QStringLiteral("12"));
            QTest::keyClick(&l, Qt::Key_Escape);
        });
        EXPECT_FALSE(Desapila_Valor().toBool());
    }
}

}  // namespace
