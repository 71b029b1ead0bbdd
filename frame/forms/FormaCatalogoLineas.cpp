#include "frame/forms/FormaCatalogoLineas.h"

#include "frame/db/Conexion.h"
#include "frame/forms/Inicio.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QGroupBox>
#include <QVBoxLayout>

struct FormaCatalogoLineas::Privado {
    Grid* grid = nullptr;
    QGroupBox* marco = nullptr;
    // While the save runs, the grid's focus handlers leave the active cell where the save put it.
    bool grabando = false;
};

FormaCatalogoLineas::FormaCatalogoLineas(const QString& nombre, const QString& titulo, QWidget* parent)
    : FormaCatalogo(nombre, titulo, parent), d(std::make_unique<Privado>())
{
}

FormaCatalogoLineas::~FormaCatalogoLineas() = default;

Grid* FormaCatalogoLineas::Lineas() const { return d->grid; }

QGroupBox* FormaCatalogoLineas::Marco_Lineas() const { return d->marco; }

Grid* FormaCatalogoLineas::Agrega_Lineas(const QString& nombre_grid, const QString& nombre_marco, const QString& titulo,
                                         int alto_minimo)
{
    d->marco = new QGroupBox(titulo, Mantenimiento);
    d->marco->setObjectName(nombre_marco);
    auto* capa = new QVBoxLayout(d->marco);
    Grid* grid = d->grid = new Grid(d->marco);
    grid->setObjectName(nombre_grid);
    grid->setAccessibleName(titulo);
    grid->setMinimumHeight(Pixeles(alto_minimo));
    capa->addWidget(grid);
    Agrega_Detalle(d->marco, true);
    Agrega_Nota(QStringLiteral("** Linea en blanco no es almacenada ** Shift+Del = Elimina línea"));

    connect(grid, &Grid::Recibe_Foco, this, [this] { Lineas_GotFocus(); });
    connect(grid, &Grid::Pierde_Foco, this, [this] { Lineas_LostFocus(); });
    connect(grid, &Grid::Avanza_Fin, this, [grid] { Mueve_Ultima_Fila(grid, 0, true); });
    // A stored line's code is never changed in place (Reabre_Linea_Grid).
    connect(grid, &Grid::Modo_Edicion, this, [this, grid](int col, int fila, int modo, bool) {
        if (col != 1 || modo != 1 || Codigo_Celda(grid, 1, fila).isEmpty()) return;
        Reabre_Linea_Grid(grid, 1, fila, [this] { return Borra_Linea(); });
    });
    connect(grid, &Grid::Tecla_Abajo, this,
            [this, grid](int& tecla, int& shift) { Quita_Linea_Grid(grid, tecla, shift, [this] { return Borra_Linea(); }); });
    connect(grid, &Grid::Tecla_Presionada, this, [grid](int& tecla) {
        if (grid->ActiveCol() == 1) Tecla_Mayuscula(tecla);
    });
    return grid;
}

void FormaCatalogoLineas::Lineas_GotFocus()
{
    if (d->grabando) return;
    d->grid->Asigna_Col(1);
    d->grid->Asigna_Row(1);
    d->grid->Action(0);
}

void FormaCatalogoLineas::Lineas_LostFocus()
{
    if (d->grabando) return;
    d->grid->Asigna_Col(0);
    d->grid->Asigna_Row(1);
    d->grid->Action(0);
}

void FormaCatalogoLineas::Habilita_Detalle() { Habilita_Detalle_Grid(d->grid); }

void FormaCatalogoLineas::Limpiar()
{
    FormaCatalogo::Limpiar();
    Limpia_Grid(d->grid);
    Lineas_LostFocus();
}

void FormaCatalogoLineas::Registros_ItemClick(ItemLista* item)
{
    FormaCatalogo::Registros_ItemClick(item);
    Lee_Lineas();
    Lineas_LostFocus();
}

bool FormaCatalogoLineas::Valida_Campos()
{
    // A cell still being typed into is part of what is saved.
    d->grid->Termina_Edicion();
    return FormaCatalogo::Valida_Campos();
}

bool FormaCatalogoLineas::Graba()
{
    const QString parametros = Parametros_ABC();
    d->grabando = true;
    // Nothing of the record stays when one of its lines cannot be written.
    Transaccion transaccion;
    const bool ok = transaccion.Abierta() && Elimina_Lineas() && Ejecuta_ABC(Modo_Forma, Tabla_Forma, parametros) && Graba_Lineas()
        && transaccion.Confirma();
    d->grabando = false;
    return ok;
}

bool FormaCatalogoLineas::Graba_Filas(const QString& requeridas, const std::function<bool(int fila)>& escribe)
{
    for (int fila = 1; fila <= d->grid->MaxRows(); ++fila) {
        if (Es_Fila_Vacia(d->grid, fila, true, 0, 0)) continue;
        if (Valida_Celdas(d->grid, fila, requeridas, true, nullptr, 0, true)) return false;
        if (!escribe(fila)) {
            // Focus first: the grid's focus handler would otherwise move the cursor to row 1.
            d->grid->setFocus();
            Activa_Celda(d->grid, fila, 1);
            return false;
        }
    }
    return true;
}

void FormaCatalogoLineas::Despues_Grabar()
{
    Lee_Lineas();
    Lineas_LostFocus();
}

void FormaCatalogoLineas::Form_Resize()
{
    // The grid and its frame follow the detail frame through their layouts; the frame never
    // narrower than its fields' captions.
    if (const int necesario = Mantenimiento->minimumSizeHint().width(); Mantenimiento->width() < necesario)
        Mantenimiento->resize(necesario, Mantenimiento->height());
    Coloca_Barra(Opciones, this);
    Ajusta_Proporcion(this, QStringLiteral("H"));
}

void FormaCatalogoLineas::Form_Unload()
{
    Guarda_Posicion(this);
    // The grid's widths are kept under the form's name.
    Guarda_Anchos_Grid(d->grid, objectName(), true);
    Guarda_Columnas(this, Registros);
}
