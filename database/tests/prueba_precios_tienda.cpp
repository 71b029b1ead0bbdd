// The store's sale prices at the server: what abc_PV_LISTA_PRECIO refuses with the text the user
// reads, and what it writes, on the demo store with a store user's own connection.
#include "tests/support/PruebaTienda.h"
#include "tests/support/Sesion.h"

#include <QString>

#include <gtest/gtest.h>

#include <utility>

namespace {

// Checks the price procedure from both sides: calls go through a cashier's Sesion, while results
// are read back through bd, the connection the fixture shares between its tests. Llamada builds
// the SQL text of a call, the session runs it and hands back the error text, and a query on
// PV_LISTA_PRECIO then shows what was stored. The accepted path is checked by comparing the dollar
// prices after each step, the refused path by comparing the whole table before and after. Both
// tests rely on SetUp having removed the dollar prices an earlier test left.
class PreciosTienda : public PruebaTienda {
protected:
    static void SetUpTestSuite()
    {
        // The base setup goes first because the next line already uses bd. The login name is kept
        // for the suite, and the last part of the refusal test connects with it.
        PruebaTienda::SetUpTestSuite();
        ajeno = bd->Crea_Login(QStringLiteral("ajeno"), false);
    }
    void SetUp() override
    {
        // Leaves the quetzal prices of the demo data and clears the other currencies. Without
        // this, the CAM001 price that the refusal test adds would show up in the exact dollar list
        // the other test expects.
        bd->Ejecuta(QStringLiteral("DELETE FROM PV_LISTA_PRECIO WHERE CODIGO_MONEDA <> 'GTQ'"));
    }
    // The call with the codes and the price given as SQL text.
    static QString Llamada(int modo, const char* producto, const char* unidad, const char* moneda, const char* nivel,
                           const char* precio)
    {
        // Values go in as SQL expressions, so a caller writes its own quotes and can also pass
        // NULL, 'NaN' or repeat('X', 31). The five texts are replaced in a single arg call, so a
        // percent sign inside one of them is not taken for a placeholder.
        return QStringLiteral("SELECT abc_PV_LISTA_PRECIO(p_modo_abc => %1, p_codigo_empresa => '01', p_codigo_producto => %2, "
                              "p_codigo_um => %3, p_codigo_moneda => %4, p_codigo_nivel_precio => %5, p_precio_venta => %6)")
            .arg(modo)
            .arg(QLatin1String(producto), QLatin1String(unidad), QLatin1String(moneda), QLatin1String(nivel),
                 QLatin1String(precio));
    }
    static QString Precios_En_Dolares()
    {
        // Sorting by the same text that is printed gives one fixed order to compare with.
        // string_agg over no rows yields NULL, which coalesce turns into an empty text, and rtrim
        // drops any padding of the codes.
        return bd->Valor(QStringLiteral("SELECT coalesce(string_agg(CODIGO_PRODUCTO || '/' || rtrim(CODIGO_UM) || '/' || "
                                        "rtrim(CODIGO_NIVEL_PRECIO) || '=' || PRECIO_VENTA, ' ' ORDER BY CODIGO_PRODUCTO || '/' || rtrim(CODIGO_UM) || '/' || rtrim(CODIGO_NIVEL_PRECIO) || '=' || PRECIO_VENTA), '') "
                                        "FROM PV_LISTA_PRECIO WHERE CODIGO_MONEDA = 'USD'"));
    }

    // Name of the login that is no store user, filled once in SetUpTestSuite.
    static inline QString ajeno;
};

TEST_F(PreciosTienda, UnPrecioSeAgregaCambiaYEliminaPorSusCincoCodigos)
{
    // The procedure runs with the cashier's rights here, not with those of bd.
    Sesion caja(bd->Nombre(), cajero, bd->Clave());
    ASSERT_TRUE(caja.Conectada());
    QString error;
    // Codes are one code however they are typed.
    EXPECT_TRUE(caja.Ejecuta(Llamada(1, "' cam003 '", "'caja'", "' usd'", "'pub'", "12.5"), &error)) << error.toStdString();
    // The unit is part of the key, so this row stands beside the CAJA one instead of colliding
    // with it.
    EXPECT_TRUE(caja.Ejecuta(Llamada(1, "'CAM003'", "'UNI'", "'USD'", "'PUB'", "1.25"), &error)) << error.toStdString();
    // ' cam003 ' and 'caja' come back trimmed and in capitals, and 12.5 comes back with five
    // decimals.
    EXPECT_EQ(Precios_En_Dolares(), QStringLiteral("CAM003/CAJA/PUB=12.50000 CAM003/UNI/PUB=1.25000"));
    // Only the price of the row named changes.
    EXPECT_TRUE(caja.Ejecuta(Llamada(3, "'cam003'", "'UNI'", "'USD'", "'PUB'", "1.3"), &error)) << error.toStdString();
    EXPECT_EQ(Precios_En_Dolares(), QStringLiteral("CAM003/CAJA/PUB=12.50000 CAM003/UNI/PUB=1.30000"));
    // Deleting needs no price, so NULL is accepted in mode 2, while mode 1 refuses it.
    EXPECT_TRUE(caja.Ejecuta(Llamada(2, "'CAM003'", "'caja'", "'USD'", "'PUB'", "NULL"), &error)) << error.toStdString();
    EXPECT_EQ(Precios_En_Dolares(), QStringLiteral("CAM003/UNI/PUB=1.30000"));
}

TEST_F(PreciosTienda, LoQueSeRechazaNoEscribeNada)
{
    Sesion caja(bd->Nombre(), cajero, bd->Clave());
    ASSERT_TRUE(caja.Conectada());
    // This row has to exist before the snapshot: the duplicate case, the change to a price of zero
    // and the deletion of level PUB are aimed at a stored price.
    ASSERT_TRUE(caja.Ejecuta(Llamada(1, "'CAM001'", "'UNI'", "'USD'", "'PUB'", "30")));
    // Whole rows as text in sorted order, so a change in any column shows and the physical order
    // of the rows does not matter.
    const QString antes = bd->Valor(QStringLiteral("SELECT string_agg(PV_LISTA_PRECIO::text, ';' ORDER BY PV_LISTA_PRECIO::text) "
                                                   "FROM PV_LISTA_PRECIO"));
    // Each text is a fragment that the error must contain. In the company case, replace touches
    // just the company, because '01' with both quotes occurs once in the call: 'CAM001' has no
    // quote before its 01.
    const std::pair<QString, const char*> casos[] = {
        {Llamada(4, "'CAM001'", "'UNI'", "'USD'", "'PUB'", "30"), "Modo de mantenimiento no válido: 4"},
        {Llamada(1, "'CAM001'", "'UNI'", "'USD'", "'PUB'", "30").replace(QStringLiteral("'01'"), QStringLiteral("'02'")),
         "La empresa 02 no existe"},
        {Llamada(1, "'CAM001'", "'UNI'", "'USD'", "'PUB'", "31"), "Ya existe un registro con el identificador que desea agregar"},
        {Llamada(1, "' '", "'UNI'", "'USD'", "'PUB'", "30"), "Debe ingresar el código del producto"},
        {Llamada(1, "repeat('X', 31)", "'UNI'", "'USD'", "'PUB'", "30"), "El código del producto no puede tener más de 30 caracteres"},
        {Llamada(1, "'NOEXISTE'", "'UNI'", "'USD'", "'PUB'", "30"), "El producto NOEXISTE no existe"},
        {Llamada(1, "'CAM001'", "'CAJA'", "'USD'", "'PUB'", "30"), "El producto CAM001 no tiene la unidad de medida CAJA"},
        {Llamada(1, "'CAM001'", "NULL", "'USD'", "'PUB'", "30"), "Debe ingresar el código de la unidad de medida"},
        {Llamada(1, "'CAM001'", "'UNI'", "'EUR'", "'PUB'", "30"), "La moneda EUR no existe"},
        {Llamada(1, "'CAM001'", "'UNI'", "'USD'", "'VIP'", "30"), "El nivel de precio VIP no existe"},
        {Llamada(1, "'CAM001'", "'UNI'", "'USD'", "'MAY'", "0"), "El precio debe ser mayor a cero y no mayor a 9,999,999,999"},
        {Llamada(1, "'CAM001'", "'UNI'", "'USD'", "'MAY'", "-1"), "El precio debe ser mayor a cero"},
        {Llamada(1, "'CAM001'", "'UNI'", "'USD'", "'MAY'", "10000000000"), "El precio debe ser mayor a cero"},
        {Llamada(1, "'CAM001'", "'UNI'", "'USD'", "'MAY'", "'NaN'"), "El precio no es un número válido"},
        {Llamada(1, "'CAM001'", "'UNI'", "'USD'", "'MAY'", "NULL"), "Debe ingresar el precio"},
        {Llamada(3, "'CAM001'", "'UNI'", "'USD'", "'MAY'", "30"), "El precio que desea modificar no existe"},
        {Llamada(3, "'CAM001'", "'UNI'", "'USD'", "'PUB'", "0"), "El precio debe ser mayor a cero"},
        {Llamada(2, "'CAM001'", "'UNI'", "'USD'", "'MAY'", "NULL"), "El precio que desea eliminar no existe"},
        // A level or a currency that a price names stays.
        {QStringLiteral("SELECT abc_PV_NIVEL_PRECIO(2, '01', 'PUB')"), "está en uso en la tabla PV_LISTA_PRECIO"},
        // The table keeps its codes without the procedure too.
        {QStringLiteral("INSERT INTO PV_LISTA_PRECIO VALUES ('01', 'CAM001', 'UNI', ' ', 'PUB', 1)"),
         "pv_lista_precio_codigo_moneda_requerido"},
        {QStringLiteral("INSERT INTO PV_LISTA_PRECIO VALUES ('01', 'CAM001', 'UNI', 'USD', '', 1)"),
         "pv_lista_precio_codigo_nivel_precio_requerido"},
    };
    for (const auto& [sql, mensaje] : casos) {
        QString error;
        EXPECT_FALSE(caja.Ejecuta(sql, &error)) << sql.toStdString();
        // The messages carry accents, so they are read as UTF-8. A fragment is enough, which lets
        // several price cases quote just the start of the longer range message.
        EXPECT_TRUE(error.contains(QString::fromUtf8(mensaje), Qt::CaseInsensitive)) << sql.toStdString() << ": " << error.toStdString();
    }
    // A login that is no store user maintains no prices.
    Sesion otro(bd->Nombre(), ajeno, bd->Clave());
    QString error;
    // The price named here exists, so the refusal can't come from a missing row: the text must be
    // the one about access.
    EXPECT_FALSE(otro.Ejecuta(Llamada(3, "'CAM001'", "'UNI'", "'USD'", "'PUB'", "1"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Usted no posee acceso"))) << error.toStdString();
    // Compared once at the end, so it covers the listed cases and the foreign login together.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(PV_LISTA_PRECIO::text, ';' ORDER BY PV_LISTA_PRECIO::text) "
                                       "FROM PV_LISTA_PRECIO")),
              antes);
}

}  // namespace
