#pragma once
// Base of the suites of the classification catalogues with a child grid: a user with the
// administration right, companies E01 to E03, the standard colours of E01 and E02, and the form
// opened under a stand-in main window working in E01.
#include "frame/ui/Grid.h"
#include "frame/ui/Sistema.h"
#include "tests/support/ManosGrid.h"
#include "tests/support/PruebaCatalogo.h"

#include <QGroupBox>
#include <QToolBar>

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
        PruebaBD::bd->Ejecuta(QStringLiteral("DELETE FROM IN_PRODUCTO;"));
    }
    // A product of E01 naming a brand, a family and a subfamily of it (made when missing).
    void Producto(const char* marca, const char* familia, const char* subfamilia)
    {
        PruebaBD::bd->Ejecuta(
            QStringLiteral(
                "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD) VALUES ('E01', 'TP', "
                "'Tipo') ON CONFLICT DO NOTHING;"
                "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO) VALUES ('E01', "
                "'NO', 'Sin subcódigo') ON CONFLICT DO NOTHING;"
                "INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('E01', '%1', 'Marca %1') "
                "ON CONFLICT DO NOTHING;"
                "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('E01', '%2', 'Familia %2') "
                "ON CONFLICT DO NOTHING;"
                "INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA) VALUES "
                "('E01', '%2', '%3', 'Subfamilia %3') ON CONFLICT DO NOTHING;"
                "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_TIPO_PROD, "
                "CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA) VALUES ('E01', 'P-%1-%2-%3', 'Producto', "
                "'TP', 'NO', '%2', '%3', '%1');")
                .arg(QLatin1String(marca), QLatin1String(familia), QLatin1String(subfamilia)));
    }
    virtual QString Nombre() const = 0;
    virtual QString Titulo() const = 0;

    Grid* Hijos() { return this->forma->Detalle; }
    // The form opens no smaller than its least size, with its grid, every grid column and the
    // accept bar inside the detail frame and in sight.
    void Comprueba_Que_Cabe()
    {
        this->Comprueba_Detalle_Cabe({Hijos()});
        EXPECT_GE(Hijos()->height(), Hijos()->rowHeight(0) * 3);
        for (int c = 1; c <= Hijos()->MaxCols(); ++c) EXPECT_GT(Hijos()->Ancho_Columna(c), 0) << c;
    }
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
    // Aceptar refused for a cell left empty (the column's title given), then a click on the list
    // beside its rows, which clears the list's selection: the mode and every row typed stay; the
    // cell then gets the item and the next Aceptar saves.
    void Rechazo_Y_Clic_Junto_A_La_Lista(const QString& titulo, int col, int fila, const QString& item)
    {
        const QString modo = Modo();
        const QStringList codigos = Columna(1);
        this->Alt('R');
        EXPECT_EQ(this->dialogos.Toma_Textos(), QStringList{QStringLiteral("No puede dejar de ingresar valor en: ") + titulo});
        this->Pulsa_Bajo_Las_Filas();
        EXPECT_EQ(this->forma->Registros->Seleccionado(), nullptr);
        EXPECT_EQ(Modo(), modo);
        EXPECT_EQ(Columna(1), codigos);
        Elige(col, fila, item);
        this->Alt('R');
        EXPECT_EQ(this->dialogos.Toma_Textos(), QStringList());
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
