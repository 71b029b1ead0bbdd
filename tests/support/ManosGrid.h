#pragma once
// The user's hands on a grid in the form tests: a click on a cell, typing into it, a choice from
// its drop-down list, and what a column shows.
#include "frame/ui/Codigos.h"
#include "frame/ui/Grid.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QStringList>
#include <QTest>

inline void Pulsa_Celda(Grid* grid, int col, int fila)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(fila - 1, col - 1)).center());
}

// Printable ASCII only: each character is one key.
inline void Escribe_Celda(Grid* grid, int col, int fila, const QString& texto)
{
    Pulsa_Celda(grid, col, fila);
    for (const QChar c : texto) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    grid->Termina_Edicion();
}

// Drops the cell's list down (F4) and picks the item with that code; the window given gets the
// activation back, since without a window system nothing does when the list closes.
inline void Elige_Celda(Grid* grid, int col, int fila, const QString& codigo, QWidget* ventana)
{
    Pulsa_Celda(grid, col, fila);
    QTest::keyClick(grid, Qt::Key_F4);
    QComboBox* lista = nullptr;
    for (QComboBox* c : grid->findChildren<QComboBox*>())
        if (c->view()->isVisible()) lista = c;
    ASSERT_NE(lista, nullptr) << "the list of column " << col << " did not drop down";
    int indice = -1;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->itemText(i).section(QLatin1Char(':'), 0, 0).trimmed() == codigo) indice = i;
    ASSERT_GE(indice, 0) << codigo.toStdString() << " is not in the list";
    lista->view()->setCurrentIndex(lista->model()->index(indice, 0));
    QTest::keyClick(lista->view(), Qt::Key_Return);
    QApplication::processEvents();
    if (QApplication::activeWindow() != ventana) {
        ventana->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana));
    }
}

// Fills the cells of a row from column 1 (a list cell by its code) without leaving it.
inline void Llena_Fila(Grid* grid, int fila, const QStringList& celdas)
{
    for (int c = 1; c <= celdas.size(); ++c) {
        if (grid->Tipo(c, fila) == Celda_Combo) Muestra_Codigo_Celda(grid, celdas[c - 1], c, fila);
        else grid->Asigna_Texto(c, fila, celdas[c - 1]);
    }
}

// The cursor goes from one row to another: the grid's handlers see the row left.
inline void Deja_Fila(Grid* grid, int fila, int destino)
{
    Pulsa_Celda(grid, 1, fila);
    Pulsa_Celda(grid, 1, destino);
}

// Tab on the last cell of a row: the keyboard moves on past it.
inline void Avanza_Fila(Grid* grid, int fila)
{
    Pulsa_Celda(grid, grid->MaxCols(), fila);
    QTest::keyClick(grid, Qt::Key_Tab);
}

// The texts of a column, row 1 to the last.
inline QStringList Textos_Columna(const Grid* grid, int col)
{
    QStringList r;
    for (int f = 1; f <= grid->MaxRows(); ++f) r << grid->Celda_Texto(col, f);
    return r;
}

// What the user reads of a grid: the header row, then each row, the shown cells joined by "|".
inline QStringList Filas_Grid(const Grid* grid)
{
    QStringList r;
    for (int f = 0; f <= grid->MaxRows(); ++f) {
        QStringList celdas;
        for (int c = 1; c <= grid->MaxCols(); ++c)
            if (!grid->Columna_Oculta(c)) celdas << grid->Celda_Texto(c, f);
        r << celdas.join(QLatin1Char('|'));
    }
    return r;
}

// Chooses in a list cell the entry of that code as a form that fills its lists when the cursor
// enters a cell sees it: the cursor enters the cell, the entry is picked and the change reported.
inline void Elige_Entrada_Celda(Grid* grid, int fila, int col, const QString& codigo)
{
    bool cancelar = false;
    Q_EMIT grid->Deja_Celda(col - 1, fila, col, fila, cancelar);
    const QStringList lista = grid->Lista_Combo(col, fila);
    for (int i = 0; i < lista.size(); ++i)
        if (lista.at(i).startsWith(codigo + QLatin1Char(':'))) grid->Selecciona_Item_Combo(col, fila, i);
    Q_EMIT grid->Cambio(col, fila);
}
