#pragma once
// Base of the suites of the classification catalogues with a child grid: a user with the
// administration right, companies E01 to E03, the standard colours of E01 and E02, and the form
// opened under a stand-in main window working in E01.
#include "frame/Grid.h"
#include "frame/Sistema.h"
#include "tests/support/ManosGrid.h"
#include "tests/support/PruebaCatalogo.h"

#include <QGroupBox>

template <typename Forma>
class PruebaClasificacion : public PruebaCatalogo<Forma> {
protected:
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        PruebaBD::bd->Ejecuta(QStringLiteral(
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) VALUES ('%1', 'Prueba', "
            "'Clasificación', 1);"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Uno', '1'), ('E02', 'Dos', "
            "'2'), ('E03', 'Tres', '3');")
                                  .arg(PruebaBD::bd->Usuario()));
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        this->ventana.empresa = QStringLiteral("E01");
        Forma_Principal = &this->ventana;
        Borra_Configuracion(QLatin1Char(' ') + Titulo() + QStringLiteral(" (") + Nombre() + QLatin1Char(')'));
        Borra_Configuracion(Nombre());
    }
    virtual QString Nombre() const = 0;
    virtual QString Titulo() const = 0;

    Grid* Hijos() { return this->forma->Detalle; }
    QString Modo() { return this->forma->Mantenimiento->title(); }
    void Escribe(int col, int fila, const QString& texto) { Escribe_Celda(Hijos(), col, fila, texto); }
    void Elige(int col, int fila, const QString& codigo) { Elige_Celda(Hijos(), col, fila, codigo, this->forma); }
    QStringList Columna(int col) { return Textos_Columna(Hijos(), col); }
    QStringList Titulos()
    {
        QStringList r;
        for (int c = 1; c <= Hijos()->MaxCols(); ++c) r << Hijos()->Celda_Texto(c, 0);
        return r;
    }
    // Shift+Del on a cell of the grid.
    void Quita(int col, int fila)
    {
        Pulsa_Celda(Hijos(), col, fila);
        QTest::keyClick(Hijos(), Qt::Key_Delete, Qt::ShiftModifier);
    }
    // One row: a blank text leaves its cell alone; the cells from column lista on are list cells.
    void Llena(int fila, const QStringList& valores, int lista)
    {
        if (Hijos()->MaxRows() < fila) Hijos()->Asigna_MaxRows(fila);
        for (int c = 1; c <= valores.size(); ++c) {
            const QString& v = valores.at(c - 1);
            if (v.isEmpty()) continue;
            if (c >= lista) Elige(c, fila, v);
            else Escribe(c, fila, v);
        }
    }
};
