// The product form's units of measure with their uses (tab "  UM  ") and its associated
// products (tab "Asociados").
#include "inventory/selPRODUCTO_Privado.h"

#include "frame/forms/FormaLista.h"
#include "frame/ui/Sistema.h"
#include "products/lisPRODUCTO.h"

#include <QTimer>

using namespace Forma_Producto;

namespace {

// The uses a unit can be the product's default for; the code goes to USO_UM as it stands here,
// five characters. Blanks: no use.
struct Uso_Unidad {
    const char* codigo;
    const char* texto;
};
// The codes are plain ASCII, while the texts carry accents and have to go through
// QString::fromUtf8. The blank entry lets the user take a use back: Graba_UM trims the code, finds
// nothing left and writes no use for that unit.
constexpr Uso_Unidad Usos[] = {
    {"     ", "Ninguna función asociada"},
    {"INVC ", "Compras de mercadería"},
    {"INVE ", "Entradas a inventario"},
    {"INVS ", "Salidas de inventario"},
    {"INVT ", "Todas las transacciones de inventario"},
    {"FACT ", "Todas las transacciones de facturación"},
    {"FACD ", "Devolución de mercadería"},
};

// Column definitions with only the fields these grids set.
void Columna(const char* titulo, const char* ancho, const char* tipo, const char* largo, const char* decimales,
             bool bloqueada = false, const char* ancho_combo = "", bool combo_editable = false)
{
    // Each call adds the next column, so the order of the calls gives the numbers used everywhere
    // else: in the units grid 1 is the code, 4 the factor, 5 the state and 6 the use. Inserting a
    // column means renumbering all of those. Only the title is read as UTF-8.
    Define_Columna_Grid(QString::fromUtf8(titulo), QLatin1String(ancho), false, QLatin1String(tipo), false,
                        QLatin1String(largo), QLatin1String(decimales), false, bloqueada, QString(),
                        QLatin1String(ancho_combo), combo_editable, false, 0, false);
}

// Every row that is not blank has the columns it needs; the first that lacks one is shown, with
// the message, and nothing more is checked.
bool Filas_Completas(Grid* grid, const QString& columnas, QTabWidget* pestanas, int pestana)
{
    // Rows count from 1. The blank row kept at the end for typing is skipped here, otherwise no
    // grid would ever pass.
    for (int r = 1; r <= grid->MaxRows(); ++r) {
        if (Es_Fila_Vacia(grid, r, true, 0, 0)) continue;
        // Valida_Celdas answers true when something is lacking, the opposite of this function's
        // own result.
        if (Valida_Celdas(grid, r, columnas, true, pestanas, pestana, true)) return false;
    }
    return true;
}

// The key of any product of the company, used for the associated ones; d->Condicion() serves the
// form's own product. It starts with a blank and the Where, so it can be appended straight after a
// table name.
QString Condicion_Producto(const QString& codigo)
{
    return QStringLiteral(" Where CODIGO_EMPRESA  = ") + Literal_Empresa() + QStringLiteral("   And CODIGO_PRODUCTO = ")
        + Convierte_Texto_SQL(codigo);
}

}  // namespace

void selPRODUCTO::Crea_Unidades()
{
    QVBoxLayout* capa = Nueva_Pagina(d->Producto, QStringLiteral("  UM  "), QStringLiteral("pagUM"));
    d->UM = new Grid;
    d->UM->setObjectName(QStringLiteral("UM"));
    d->UM->setAccessibleName(QStringLiteral("Unidades de medida"));
    capa->addWidget(d->UM, 1);
    Conecta_Grid_Lineas(d->UM, &selPRODUCTO::Del_UM);
    // The units always start at their first cell.
    connect(d->UM, &Grid::Recibe_Foco, this, [this] {
        // While d->grabando is set the cell is left alone, so that focus arriving in the grid does
        // not replace the row that Graba_UM activates when it fails.
        if (d->grabando) return;
        d->UM->Asigna_Col(1);
        d->UM->Asigna_Row(1);
        d->UM->Action(0);
    });
}

void selPRODUCTO::Crea_Asociados()
{
    QVBoxLayout* capa = Nueva_Pagina(d->Producto, QStringLiteral("Asociados"), QStringLiteral("pagASOCIADOS"));
    d->PRODUCTO_COMPUESTO = new QComboBox;
    d->PRODUCTO_COMPUESTO->setObjectName(QStringLiteral("PRODUCTO_COMPUESTO"));
    // The caption above its drop-down: side by side with the helps they need more than the page's
    // width beside the list.
    capa->addWidget(Nueva_Etiqueta(nullptr, QStringLiteral("lblPRODUCTO_COMPUESTO"),
                                   QStringLiteral("Producto compuesto por otros productos :"), d->PRODUCTO_COMPUESTO));
    auto* linea = new QHBoxLayout;
    linea->addWidget(d->PRODUCTO_COMPUESTO, 1);
    d->Tip[3] = Nueva_Imagen_Tip(nullptr, 3, QStringLiteral("Si no existe UM asociada, el producto utilizara la unidad de medida facturada"));
    d->Tip[4] = Nueva_Imagen_Tip(nullptr, 
        4, QStringLiteral("Si no existe cantidad asociada, el producto utilizara la cantidad facturada; 0=Sin cantidad."));
    linea->addWidget(d->Tip[3]);
    linea->addWidget(d->Tip[4]);
    capa->addLayout(linea);
    d->ASOCIADO = new Grid;
    d->ASOCIADO->setObjectName(QStringLiteral("ASOCIADO"));
    d->ASOCIADO->setAccessibleName(QStringLiteral("Productos asociados"));
    capa->addWidget(d->ASOCIADO, 1);
    Conecta_Grid_Lineas(d->ASOCIADO, &selPRODUCTO::Del_ASOCIADO);
    // Only the code decides the description, the list of units and the decimals of the quantity,
    // so changes in the other columns need no lookup.
    connect(d->ASOCIADO, &Grid::Cambio, this, [this](int col, int fila) {
        if (col == 1) ASOCIADO_Change(fila);
    });
    // A double click has not opened the cell for editing, so true asks Lista_Asociado to apply the
    // rule of a stored code itself.
    connect(d->ASOCIADO, &Grid::Doble_Click, this, [this](int col, int fila) {
        if (col == 1) Lista_Asociado(fila, true);
    });
    // The button of the code cell opens the product list instead of its own (empty) one; the
    // edit that opened it has already applied the rule of a stored code.
    connect(d->ASOCIADO, &Grid::Combo_Despliega, this, [this](int col, int fila) {
        if (col != 1) return;
        // The zero timer lets the grid finish handling its own drop-down before the edit is closed
        // and the list opens. The row is captured by value because the signal's arguments are gone
        // by then, and with the form as context the call is dropped if the form is destroyed
        // first.
        QTimer::singleShot(0, this, [this, fila] {
            d->ASOCIADO->Termina_Edicion();
            Lista_Asociado(fila, false);
        });
    });
}

// Both grids behave alike except for what deleting a line means, so that part comes in as a
// pointer to member: Del_UM or Del_ASOCIADO. Both take the active row rather than a row number,
// and both answer true when there is nothing to delete.
void selPRODUCTO::Conecta_Grid_Lineas(Grid* grid, bool (selPRODUCTO::*borra)())
{
    connect(grid, &Grid::Avanza_Fin, this, [grid] { Mueve_Ultima_Fila(grid, 1, true); });
    connect(grid, &Grid::Modo_Edicion, this, [this, grid, borra](int col, int fila, int modo, bool) {
        // Only entering edition on the code column counts, and not while the form is loading its
        // data. The code is the key of the stored row: since saving inserts or updates by key, a
        // code typed over another would leave the old row in the table.
        if (modo != 1 || col != 1 || d->cargando) return;
        // A line without a code has no stored row behind it, so it can be typed in freely.
        if (Codigo_Celda(grid, 1, fila).isEmpty()) return;
        Reabre_Linea_Grid(grid, col, fila, [this, borra] { return (this->*borra)(); });
    });
    // Key and shift come by reference, so Quita_Linea_Grid can change them before the grid goes on
    // with the key.
    connect(grid, &Grid::Tecla_Abajo, this, [this, grid, borra](int& tecla, int& shift) {
        Quita_Linea_Grid(grid, tecla, shift, [this, borra] { return (this->*borra)(); });
    });
    connect(grid, &Grid::Tecla_Presionada, this, [grid](int& tecla) {
        // Codes are typed in capitals; the descriptions keep the case the user gives them.
        if (grid->ActiveCol() == 1) Tecla_Mayuscula(tecla);
    });
}

// ---------------------------------------------------------------------------------------------
// Units of measure

void selPRODUCTO::Define_Grid_Unidades()
{
    // The column definitions collect in shared state, so the count goes back to zero before the
    // first column; otherwise these would follow those of the grid defined before.
    Total_Columnas_Grid = 0;
    Columna("Código", "4.75", "T", "5", "0");
    Columna("Descripción", "20", "T", "80", "0");
    Columna("Descripción corta", "11.125", "T", "20", "0");
    Columna("Factor conversión", "12.25", "N", "10", "5");
    Columna("Estado", "8.5", "C", "15", "0");
    Columna("Omisión en función", "12.125", "C", "15", "0", false, "1");
    Configura_Grid(d->UM, objectName() + QStringLiteral("_UM"), false, false, true, true, false, true, true, 0);
    Limpia_Lista_Combo();
    Agrega_Item_Combo(QStringLiteral("A"), QStringLiteral("Activa"));
    Agrega_Item_Combo(QStringLiteral("I"), QStringLiteral("Inactiva"));
    Asigna_Lista_Combo(d->UM, 5, true, 0, false);
    // The list of items is shared as well. Without clearing it here, the uses of column 6 would
    // also offer the two states of column 5.
    Limpia_Lista_Combo();
    for (const Uso_Unidad& uso : Usos) Agrega_Item_Combo(QLatin1String(uso.codigo), QString::fromUtf8(uso.texto));
    Asigna_Lista_Combo(d->UM, 6, true, 0, false);
    // Column 4 was declared with 5 decimals; this replaces them with the product's own number.
    Aplica_Decimales_UM();
}

void selPRODUCTO::Aplica_Decimales_UM()
{
    const int decimales = d->Decimales_Cantidad;
    d->UM->Cambia_Formato(Bloque::Columna(4), [decimales](Formato_Celda& f) { f.decimales = decimales; });
}

void selPRODUCTO::Limpia_Unidades()
{
    // A new product is stocked in the company's stock unit.
    d->UM->Asigna_MaxRows(0);
    // Going through zero rows drops the old contents. Of the two new rows the first takes the
    // stock unit and the second stays blank for the next one.
    d->UM->Asigna_MaxRows(2);
    const QString stock =
        Obtiene_Valor(QStringLiteral("Select UNIDAD_MEDIDA_ST From IN_PARAMETRO Where CODIGO_EMPRESA = ") + Literal_Empresa())
            .trimmed();
    d->UM->Asigna_Texto(1, 1, stock);
    d->UM->Asigna_Texto(2, 1, QStringLiteral("Unidad Stock"));
    d->UM->Asigna_Texto(3, 1, QStringLiteral("Stock"));
    // The stock unit converts to itself, hence a factor of 1.
    d->UM->Asigna_Texto(4, 1, QStringLiteral("1"));
    Muestra_Codigo_Celda(d->UM, QStringLiteral("A"), 5, 1);
}

void selPRODUCTO::LeeUM()
{
    d->UM->Asigna_MaxRows(0);
    // The grid starts with one blank row and the loop below fills the last row and then adds
    // another. Three units therefore end as rows 1 to 3, with row 4 blank for typing.
    d->UM->Asigna_MaxRows(1);
    Cambia_decimales();
    // The use comes from a subquery, so a unit without one is still listed, with a null in its
    // place. That subquery can give only one value per unit, which fits the single use column of
    // the grid. The unit's code is trimmed, but the use is not, because its codes count their
    // trailing blanks.
    const QList<QStringList> filas = Lee_Filas(
        QStringLiteral("Select rtrim(U.CODIGO_UM)\r     , U.DESCRIPCION_UM\r     , U.DESCRIPCION_CORTA_UM\r"
                       "     , U.FACTOR_CONVERSION\r     , U.ESTADO_UM\r"
                       "     , (Select USO_UM From IN_PRODUCTO_UM_FUNCION UF\r"
                       "         Where UF.CODIGO_EMPRESA  = U.CODIGO_EMPRESA\r"
                       "           And UF.CODIGO_PRODUCTO = U.CODIGO_PRODUCTO\r"
                       "           And UF.CODIGO_UM       = U.CODIGO_UM)\r"
                       "  From IN_PRODUCTO_UM U\r Where U.CODIGO_EMPRESA  = ")
        + Literal_Empresa() + QStringLiteral("\r   And U.CODIGO_PRODUCTO = ") + d->Literal_Producto()
        + QStringLiteral("\r Order By U.FACTOR_CONVERSION, U.CODIGO_UM"));
    for (const QStringList& f : filas) {
        const int fila = d->UM->MaxRows();
        // Fields count from 0 and columns from 1: column 4, the factor, takes field 3.
        for (int c = 1; c <= 4; ++c) d->UM->Asigna_Texto(c, fila, f.value(c - 1));
        Muestra_Codigo_Celda(d->UM, f.value(4), 5, fila);
        Muestra_Codigo_Celda(d->UM, f.value(5), 6, fila);
        Agrega_Fila(d->UM, true);
    }
}

bool selPRODUCTO::Valida_Grid_Unidades()
{
    // Code, description, factor and state are required. The short description (3) and the use (6)
    // may stay blank.
    return Filas_Completas(d->UM, QStringLiteral("1,2,4,5,"), d->Producto, Unidades);
}

// Writes the units row by row, inserting new ones and updating those already stored. Units missing
// from the grid are not deleted here; Del_UM does that line by line. The uses are inserted without
// a conflict clause, so Elimina_UM has to clear the product's uses first, or a use already stored
// would meet its own new row.
bool selPRODUCTO::Graba_UM()
{
    const QString empresa = Literal_Empresa();
    const QString producto = d->Literal_Producto();
    const int filas = d->UM->MaxRows();
    for (int r = 1; r <= filas; ++r) {
        if (Es_Fila_Vacia(d->UM, r, true, 0, 0)) continue;
        const QString unidad = Convierte_Texto_SQL(Codigo_Celda(d->UM, 1, r));
        Agrega_SQL(QStringLiteral("Insert Into IN_PRODUCTO_UM"));
        Agrega_SQL(QStringLiteral("     ( CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, DESCRIPCION_CORTA_UM, "
                                  "FACTOR_CONVERSION, ESTADO_UM)"));
        Agrega_SQL(QStringLiteral("Values(") + empresa + QStringLiteral(", ") + producto + QStringLiteral(", ") + unidad
                   + QStringLiteral(", ") + Convierte_Texto_SQL(Codigo_Celda(d->UM, 2, r)) + QStringLiteral(", ")
                   + Convierte_Texto_SQL(Codigo_Celda(d->UM, 3, r)) + QStringLiteral(", ")
                   + Convierte_Numero_SQL(Codigo_Celda(d->UM, 4, r)) + QStringLiteral(", ")
                   + Convierte_Texto_SQL(Codigo_Celda(d->UM, 5, r)) + QStringLiteral(")"));
        // If two rows carry the same code, the later one wins in this table: with factors 1 and
        // 12, the stored factor is 12.
        Agrega_SQL(QStringLiteral("On Conflict (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM) Do Update"));
        bool ok = Ejecuta_SQL(QStringLiteral("   Set DESCRIPCION_UM = Excluded.DESCRIPCION_UM, DESCRIPCION_CORTA_UM = "
                                             "Excluded.DESCRIPCION_CORTA_UM, FACTOR_CONVERSION = Excluded.FACTOR_CONVERSION, "
                                             "ESTADO_UM = Excluded.ESTADO_UM"));
        const QString uso = Extrae_Codigo_Celda(d->UM, 6, r);
        // The trimmed copy only serves to test for blanks; the code itself is written with its
        // padding, "INVC " and not "INVC".
        if (ok && !uso.trimmed().isEmpty()) {
            Agrega_SQL(QStringLiteral("Insert Into IN_PRODUCTO_UM_FUNCION"));
            Agrega_SQL(QStringLiteral("     ( CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, USO_UM)"));
            ok = Ejecuta_SQL(QStringLiteral("Values(") + empresa + QStringLiteral(", ") + producto + QStringLiteral(", ") + unidad
                             + QStringLiteral(", ") + Convierte_Texto_SQL(uso) + QStringLiteral(")"));
        }
        // The first row that fails stops the saving and becomes the active one; the rows before it
        // have already been executed.
        if (!ok) {
            Activa_Celda(d->UM, r, 1);
            return false;
        }
    }
    return true;
}

// Deletes only the uses of the product, all of them; its units stay in IN_PRODUCTO_UM. Graba_UM
// then writes the uses again from the grid, so a use set back to blank disappears.
bool selPRODUCTO::Elimina_UM() { return Ejecuta_SQL(QStringLiteral("Delete From IN_PRODUCTO_UM_FUNCION") + d->Condicion()); }

bool selPRODUCTO::Del_UM()
{
    const QString unidad = Codigo_Celda(d->UM, 1, d->UM->ActiveRow());
    // True lets the caller go on and take the line off the grid: without a code nothing was stored
    // under it.
    if (unidad.isEmpty()) return true;
    return Borra_Linea_Guardada(QStringLiteral("IN_PRODUCTO_UM"),
                          d->Condicion() + QStringLiteral(" And CODIGO_UM       = ") + Convierte_Texto_SQL(unidad),
                          QStringLiteral("Está seguro de eliminar la unidad de medida: ") + unidad + QStringLiteral("?"));
}

// ---------------------------------------------------------------------------------------------
// Associated products

void selPRODUCTO::Define_Grid_Asociados()
{
    Total_Columnas_Grid = 0;
    // An editable combo: the code can be typed, and its button leads to the product list instead
    // of to items, so no list is assigned here.
    Columna("Código", "6.875", "C", "5", "0", false, "", true);
    // Locked, because ASOCIADO_Change fills it from the product's record.
    Columna("Descripción", "17.875", "T", "80", "0", true);
    // No list for the column as a whole: each row offers the units of its own product, which
    // ASOCIADO_Change loads.
    Columna("Unidad de medida", "11.75", "C", "20", "0");
    Columna("Cantidad/Factor", "12.25", "N", "10", "5");
    Configura_Grid(d->ASOCIADO, objectName() + QStringLiteral("_ASO"), false, false, true, true, false, true, true, 0);
}

void selPRODUCTO::Limpia_Asociados() { Limpia_Grid(d->ASOCIADO); }

void selPRODUCTO::LeeASOCIADOS()
{
    d->ASOCIADO->Asigna_MaxRows(0);
    d->ASOCIADO->Asigna_MaxRows(1);
    // Only the products still active; the others' rows stay stored as they are.
    const QList<QStringList> filas = Lee_Filas(
        QStringLiteral("Select A.PRODUCTO_ASOCIADO\r     , rtrim(A.CODIGO_UM)\r     , A.CANTIDAD_ASOCIADA\r"
                       "  From IN_PRODUCTO_ASOCIADO A\r     , IN_PRODUCTO          P\r Where A.CODIGO_EMPRESA    = ")
        + Literal_Empresa() + QStringLiteral("\r   And A.CODIGO_PRODUCTO   = ") + d->Literal_Producto()
        + QStringLiteral("\r   And A.CODIGO_EMPRESA    = P.CODIGO_EMPRESA\r   And A.PRODUCTO_ASOCIADO = P.CODIGO_PRODUCTO\r"
                         "   And P.ESTADO_PRODUCTO   = 'A'\r Order By A.PRODUCTO_ASOCIADO"));
    // First the codes alone, each in the last row, followed by a new blank one; the data that
    // depends on them comes in the second loop.
    for (const QStringList& f : filas) {
        Muestra_Codigo_Celda(d->ASOCIADO, f.value(0), 1, d->ASOCIADO->MaxRows());
        Agrega_Fila(d->ASOCIADO, true);
    }
    for (int r = 1; r <= static_cast<int>(filas.size()); ++r) {
        const QStringList& f = filas.at(r - 1);
        // This has to come before the unit and the quantity: it loads the row's list of units and
        // leaves none selected, so a unit shown earlier would be lost.
        ASOCIADO_Change(r);
        Muestra_Codigo_Celda(d->ASOCIADO, f.value(1), 3, r);
        d->ASOCIADO->Asigna_Texto(4, r, f.value(2));
    }
}

// Brings a row into line with its code: description, list of units and decimals of the quantity.
// It queries the database up to three times, and not at all for an empty code.
void selPRODUCTO::ASOCIADO_Change(int fila)
{
    const QString codigo = Codigo_Celda(d->ASOCIADO, 1, fila);
    const QString condicion = Condicion_Producto(codigo);
    const QString descripcion =
        codigo.isEmpty() ? QString() : Obtiene_Valor(QStringLiteral("Select DESCRIPCION_PRODUCTO From IN_PRODUCTO") + condicion);
    d->ASOCIADO->Asigna_Texto(2, fila, descripcion);
    // An empty code, or one that finds no description, ends here with the description cleared.
    if (descripcion.isEmpty()) return;
    const QList<QStringList> unidades =
        Lee_Filas(QStringLiteral("Select rtrim(CODIGO_UM), DESCRIPCION_UM From IN_PRODUCTO_UM") + condicion
                  + QStringLiteral(" Order By CODIGO_UM"));
    if (!unidades.isEmpty()) {
        Limpia_Lista_Combo();
        for (const QStringList& u : unidades) Agrega_Item_Combo(u.value(0), u.value(1));
        // Comes after the real units and lets the user leave the line without one.
        Agrega_Item_Combo(QStringLiteral("     "), QStringLiteral("Sin UM asociada"));
        // The list goes to this one cell, since the next row may hold a product with other units.
        Asigna_Lista_Combo(d->ASOCIADO, 3, false, fila, false);
        // With -1 nothing is selected, so the unit chosen for the previous code does not pass to
        // the new one.
        d->ASOCIADO->Selecciona_Item_Combo(3, fila, -1);
    }
    // The decimals come from the type of the associated product, not from the form's. No value
    // gives an empty text, which toInt turns into 0, and a negative number is raised to 0 too; "3"
    // stays 3.
    const int decimales =
        qMax(0, Obtiene_Valor(QStringLiteral("Select T.DECIMAL_EN_CANTIDAD From IN_PRODUCTO P Join IN_TIPO_PRODUCTO T "
                                             "On T.CODIGO_EMPRESA = P.CODIGO_EMPRESA And T.CODIGO_TIPO_PROD = P.CODIGO_TIPO_PROD"
                                             " Where P.CODIGO_EMPRESA  = ")
                              + Literal_Empresa() + QStringLiteral("   And P.CODIGO_PRODUCTO = ") + Convierte_Texto_SQL(codigo))
                    .trimmed()
                    .toInt());
    d->ASOCIADO->Cambia_Formato(Bloque::Celda(4, fila), [decimales](Formato_Celda& f) { f.decimales = decimales; });
}

void selPRODUCTO::Lista_Asociado(int fila, bool aplica_edicion)
{
    if (Modo_Forma != 1 && Modo_Forma != 3) return;
    // A row that already has a code first goes through the same rule as editing it.
    if (aplica_edicion && !Codigo_Celda(d->ASOCIADO, 1, fila).isEmpty())
        Reabre_Linea_Grid(d->ASOCIADO, 1, fila, [this] { return Del_ASOCIADO(); });
    // The product itself is left out of its own list.
    Intercambio intercambio;
    // Both values are pushed before the list is built, and their order matters: first the flag,
    // then the field with the form's own code.
    Apila_Valor(false);
    Apila_Valor(QVariant::fromValue<QObject*>(d->CODIGO_PRODUCTO));
    lisPRODUCTO lista(this);
    QStringList valores;
    // Leaving the list without a choice keeps the row as it was.
    if (Elige_De_Lista(lista, valores) && !valores.isEmpty()) {
        Muestra_Codigo_Celda(d->ASOCIADO, valores.first().trimmed(), 1, fila);
        ASOCIADO_Change(fila);
        Activa_Celda(d->ASOCIADO, fila, 2);
    }
    Form_Activate();
}

bool selPRODUCTO::Valida_Grid_Asociados()
{
    // Only the code is required; a line without unit or quantity takes those of the document, as
    // the tips on the page say.
    return Filas_Completas(d->ASOCIADO, QStringLiteral("1,"), d->Producto, Asociados);
}

bool selPRODUCTO::Graba_ASOC()
{
    const int filas = d->ASOCIADO->MaxRows();
    for (int r = 1; r <= filas; ++r) {
        if (Es_Fila_Vacia(d->ASOCIADO, r, true, 0, 0)) continue;
        // A quantity of 0 is no quantity: the document's own is taken.
        const QString texto = Codigo_Celda(d->ASOCIADO, 4, r);
        Decimal cantidad;
        // The thousands commas are removed from a copy, just for this test: "0.00" is zero and is
        // stored as Null, while "1,250.00" reads as 1250.00 and goes on to Convierte_Numero_SQL as
        // it was shown.
        const bool cero = Lee_Decimal(QString(texto).remove(QLatin1Char(',')), cantidad) && Es_Cero(cantidad);
        const QString literal = cero ? QStringLiteral("Null") : Convierte_Numero_SQL(texto);
        Agrega_SQL(QStringLiteral("Insert Into IN_PRODUCTO_ASOCIADO"));
        Agrega_SQL(QStringLiteral("     ( CODIGO_EMPRESA, CODIGO_PRODUCTO, PRODUCTO_ASOCIADO, CODIGO_UM, CANTIDAD_ASOCIADA)"));
        Agrega_SQL(QStringLiteral("Values(") + Literal_Empresa() + QStringLiteral(", ") + d->Literal_Producto()
                   + QStringLiteral(", ") + Convierte_Texto_SQL(Codigo_Celda(d->ASOCIADO, 1, r)) + QStringLiteral(", ")
                   + Convierte_Texto_SQL(Codigo_Celda(d->ASOCIADO, 3, r)) + QStringLiteral(", ") + literal + QStringLiteral(")"));
        // Updating by key also covers a product that was left out of the grid for being inactive:
        // typing its code again updates the stored row instead of clashing with it.
        Agrega_SQL(QStringLiteral("On Conflict (CODIGO_EMPRESA, CODIGO_PRODUCTO, PRODUCTO_ASOCIADO) Do Update"));
        if (!Ejecuta_SQL(QStringLiteral("   Set CODIGO_UM = Excluded.CODIGO_UM, CANTIDAD_ASOCIADA = Excluded.CANTIDAD_ASOCIADA"))) {
            // The page has to be in front before its cell can be made the active one.
            if (d->Producto->currentIndex() != Asociados) d->Producto->setCurrentIndex(Asociados);
            Activa_Celda(d->ASOCIADO, r, 1);
            return false;
        }
    }
    return true;
}

bool selPRODUCTO::Elimina_ASOCIA()
{
    // In the other modes this does nothing and reports success. Saving must not empty the table
    // first: the rows of inactive products are not in the grid, so Graba_ASOC could not write them
    // back.
    if (Modo_Forma != 2) return true;
    return Ejecuta_SQL(QStringLiteral("Delete From IN_PRODUCTO_ASOCIADO") + d->Condicion());
}

bool selPRODUCTO::Del_ASOCIADO()
{
    const QString codigo = Codigo_Celda(d->ASOCIADO, 1, d->ASOCIADO->ActiveRow());
    if (codigo.isEmpty()) return true;
    // The condition of the form's product is narrowed to the one associated code; without that
    // addition all of its associated products would match.
    return Borra_Linea_Guardada(QStringLiteral("IN_PRODUCTO_ASOCIADO"),
                          d->Condicion() + QStringLiteral(" And PRODUCTO_ASOCIADO = ") + Convierte_Texto_SQL(codigo),
                          QStringLiteral("Está seguro de eliminar el producto asociado: ") + codigo + QStringLiteral("?"));
}
