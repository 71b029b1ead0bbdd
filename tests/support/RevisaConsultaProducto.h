/*
 * Walks an open enquiry form through its three tabs and compares the text of its boxes, grids and
 * labels with fixed figures. Widgets are found by object name alone, so the form's class doesn't
 * matter, but renaming a widget breaks the check. The steps depend on order: a tab, list or date
 * range is set first, and the grid it governs is read afterwards. The form is left on the last tab
 * with the March dates in place.
 */
#pragma once
// What an enquiry of P1 shows on the data of DatosConsultaProducto.h, tab by tab, whichever
// program opened it.
#include "frame/ui/Grid.h"
#include "tests/support/ManosGrid.h"

#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

inline void Revisa_Consulta_P1(QWidget& forma)
{
    // A missing box yields a "<falta NAME>" text, so the comparison fails naming the box instead
    // of dereferencing null.
    auto caja = [&](const char* nombre) {
        auto* c = forma.findChild<QLineEdit*>(QLatin1String(nombre));
        return c ? c->text() : QStringLiteral("<falta ") + QLatin1String(nombre) + QLatin1Char('>');
    };
    auto filas = [&](const char* nombre) { return Filas_Grid(forma.findChild<Grid*>(QLatin1String(nombre))); };
    auto* pestanas = forma.findChild<QTabWidget*>(QStringLiteral("Producto"));
    // ASSERT leaves only this function; the calling test goes on unless it checks for the failure
    // itself.
    ASSERT_NE(pestanas, nullptr);
    EXPECT_EQ(caja("CODIGO_PRODUCTO"), QStringLiteral("P1"));
    EXPECT_EQ(caja("DESCRIPCION_PRODUCTO"), QStringLiteral("Camisa"));
    // Stock: the order reserved 4, the sent transfer put 5 in transit.
    pestanas->setCurrentIndex(0);
    EXPECT_EQ(caja("DISPONIBLE_PRODUCTO"), QStringLiteral("150.00"));
    EXPECT_EQ(caja("RESERVA_PRODUCTO"), QStringLiteral("4.00"));
    EXPECT_EQ(caja("TRANSITO_PRODUCTO"), QStringLiteral("5.00"));
    // The total is available plus reserved plus in transit: 150 + 4 + 5 = 159.
    EXPECT_EQ(caja("TOTAL"), QStringLiteral("159.00"));
    const QStringList bodegas = filas("BODEGA");
    // Row 0 holds the headers, so 3 means two warehouses. Their rows add up to the boxes above: 99
    // + 51 = 150 available and 104 + 55 = 159 in total.
    ASSERT_EQ(bodegas.size(), 3);
    EXPECT_TRUE(bodegas[1].startsWith(QStringLiteral("B0: Reserva|99.00|0.00|5.00|104.00"))) << bodegas[1].toStdString();
    EXPECT_TRUE(bodegas[2].startsWith(QStringLiteral("B1: Sala de ventas|51.00|4.00|0.00|55.00"))) << bodegas[2].toStdString();
    // Prices of the main window's branch.
    EXPECT_EQ(filas("PRECIO"), (QStringList{QStringLiteral("U.Medida|Nivel|GTQ|USD"), QStringLiteral("UN: Unidad|N1: Público|100.00|13.00"),
                                            QStringLiteral("|N2: Mayoreo|90.00|"), QStringLiteral("CJ: Caja|N1: Público|1100.00|")}));
    // Transit and reservations: the pending entry, the transfers and the order.
    pestanas->setCurrentIndex(1);
    // Only the transfer's 5 counts here; the pending entry of 2.00 CJ is listed below without
    // adding to it.
    EXPECT_EQ(caja("TOT_TRANSITO"), QStringLiteral("5.00"));
    EXPECT_EQ(caja("TOT_RESERVA"), QStringLiteral("4.00"));
    const QStringList pendientes = filas("MOV_PEND");
    ASSERT_EQ(pendientes.size(), 2);
    EXPECT_TRUE(pendientes[1].startsWith(QStringLiteral("|B1: Sala de ventas|04/03/2026|EN: Entrada|1|A|CJ|2.00|"))) << pendientes[1].toStdString();
    // This bar changes what the same MOV_PEND grid lists, so the grid is read again after each
    // change.
    auto* listas = forma.findChild<QTabBar*>(QStringLiteral("MOVS"));
    listas->setCurrentIndex(3);
    // value(1) gives an empty string when the row is absent, so a short list fails the comparison
    // rather than indexing out of range.
    EXPECT_EQ(filas("MOV_PEND").value(1), QStringLiteral("B1: Sala de ventas|1|01/03/2026|A|UN|5.00|5.00|B0: Reserva|R"));
    listas->setCurrentIndex(4);
    EXPECT_EQ(filas("MOV_PEND").value(1), QStringLiteral("S1: Central|1|02/03/2026|1|B1: Sala de ventas|A|UN|4.00|4.00"));
    // Authorised movements of March: the transfer's exit.
    forma.findChild<QDateEdit*>(QStringLiteral("FECHAI"))->setDate(QDate(2026, 3, 1));
    forma.findChild<QDateEdit*>(QStringLiteral("FECHAF"))->setDate(QDate(2026, 3, 31));
    // The grid is read right after the key, so Alt+B has to fill it before returning.
    QTest::keyClick(&forma, Qt::Key_B, Qt::AltModifier);
    const QStringList autorizados = filas("MOV_AUT");
    ASSERT_EQ(autorizados.size(), 2);
    EXPECT_TRUE(autorizados[1].startsWith(QStringLiteral("|B1: Sala de ventas|01/03/2026|ST: Sale|"))) << autorizados[1].toStdString();
    // Classification.
    pestanas->setCurrentIndex(2);
    // A description label is named "des" followed by the name of its code box.
    auto etiqueta = [&](const char* nombre) { return forma.findChild<QLabel*>(QLatin1String(nombre))->text(); };
    EXPECT_EQ(caja("CODIGO_TIPO_PROD"), QStringLiteral("TP"));
    EXPECT_EQ(caja("CODIGO_FAMILIA"), QStringLiteral("FA"));
    EXPECT_EQ(caja("CODIGO_SUBFAMILIA"), QStringLiteral("SA"));
    EXPECT_EQ(caja("CODIGO_MARCA"), QStringLiteral("MA"));
    EXPECT_EQ(etiqueta("desCODIGO_TIPO_PROD"), QStringLiteral("Tipo"));
    EXPECT_EQ(etiqueta("desCODIGO_FAMILIA"), QStringLiteral("Familia"));
    EXPECT_EQ(etiqueta("desCODIGO_MARCA"), QStringLiteral("Marca"));
}
