// The product form's subcodes (tab "Subcódigos"): the value matrix of the subcode type's levels,
// or free rows when a level is free text.
#include "inventory/selPRODUCTO_Privado.h"

using namespace Forma_Producto;

namespace {

// Asked before a stored subcode is deleted, from a list or text cell, the delete key or a cleared
// box; the level codes follow joined by points, so levels 01 and M read "01.M".
const QString Pregunta_Elimina = QStringLiteral("Está seguro de eliminar el subcódigo: ");
// The value block of the matrix, light grey (&HC0C0C0).
constexpr qint64 Fondo_Valores = 0xC0C0C0;

// Every row of a query with bound values, each field's text as the server sent it (Null as "").
QList<QStringList> Filas(const QString& sql, const QList<QVariant>& valores)
{
    // Copies the whole result out of Resultado_BD() before returning, so a caller can run other
    // queries while it walks the rows. The list is also empty when Abre_Consulta_Parametros
    // answers false, so callers can't tell that from a query without rows. Fields count from 1 in
    // the result but from 0 in each list.
    QList<QStringList> filas;
    if (!Abre_Consulta_Parametros(sql, valores)) return filas;
    const int campos = Resultado_BD().Total_Campos();
    for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext()) {
        QStringList fila;
        for (int c = 1; c <= campos; ++c) fila << (Resultado_BD().Es_Nulo(c) ? QString() : Resultado_BD().Texto(c));
        filas << fila;
    }
    return filas;
}

// The code of a line cell of the matrix ("code:description").
QString Codigo_Linea(const Grid* grid, int col, int fila)
{
    // A cell "01:Rojo" gives "01", and a text without a colon comes back whole. An empty cell
    // gives an empty code, which LlaveCol takes as "look further up".
    const QString texto = grid->Celda_Texto(col, fila);
    const qsizetype dos_puntos = texto.indexOf(QLatin1Char(':'));
    return (dos_puntos < 0 ? texto : texto.left(dos_puntos)).trimmed();
}

// The code of a cell of the free rows: a list's code; a free text whole, colons included.
QString Codigo_Libre(Grid* grid, int col, int fila) { return Extrae_Codigo_Celda(grid, col, fila).trimmed(); }

// Puts a code into a cell of the free rows: the list item with exactly that code, or the text of
// a free cell. False when a list has no such item.
bool Pone_Codigo(Grid* grid, int col, int fila, const QString& codigo)
{
    if (grid->Tipo(col, fila) != Celda_Combo) {
        grid->Asigna_Texto(col, fila, codigo);
        return true;
    }
    // Items are compared by the part before their first colon, exactly and with case, so code "1"
    // does not select "10:Grande".
    const QStringList items = grid->Lista_Combo(col, fila);
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i).section(QLatin1Char(':'), 0, 0).trimmed() == codigo) {
            grid->Selecciona_Item_Combo(col, fila, i);
            return true;
        }
    }
    // Drops whatever the cell had selected, so a failed match never leaves the previous subcode's
    // value standing in a reused row.
    grid->Selecciona_Item_Combo(col, fila, -1);
    return false;
}

}  // namespace

// Creates the tab with an empty grid and its handlers; columns and rows come later from
// Define_SCod. One grid serves both layouts, so the handlers test tag_producto ("L" for free rows)
// to know whether an event concerns them.
void selPRODUCTO::Crea_Subcodigos()
{
    QVBoxLayout* capa = Nueva_Pagina(d->Producto, QStringLiteral("Subcódigos"), QStringLiteral("pagSUBCODIGOS"));
    d->SCOD = new Grid;
    d->SCOD->setObjectName(QStringLiteral("SCOD"));
    d->SCOD->setAccessibleName(QStringLiteral("Subcódigos"));
    capa->addWidget(d->SCOD, 1);

    Grid* g = d->SCOD;
    connect(g, &Grid::Avanza_Fin, this, [this] {
        // The matrix's rows are the combinations of values: only free rows grow.
        if (d->tag_producto == QLatin1String("L")) Mueve_Ultima_Fila(d->SCOD, 1, true);
    });
    connect(g, &Grid::Modo_Edicion, this, [this](int col, int fila, int modo, bool) { SCOD_EditMode(col, fila, modo); });
    connect(g, &Grid::Tecla_Abajo, this, [this](int& tecla, int& shift) { SCOD_KeyDown(tecla, shift); });
    // Keeps the code the list had when it opened. When it closes the cell already holds the new
    // choice, and SCOD_Cambio_Nivel and LibGraba need the old one to name the stored subcode.
    connect(g, &Grid::Combo_Despliega, this, [this](int col, int fila) {
        if (d->tag_producto == QLatin1String("L")) d->Valor_Anterior = Codigo_Libre(d->SCOD, col, fila);
    });
    connect(g, &Grid::Combo_Cierra, this, [this](int col, int fila, bool cambio) {
        // A list closed on the value it had changes no subcode.
        if (cambio && Codigo_Libre(d->SCOD, col, fila) != d->Valor_Anterior) SCOD_Cambio_Nivel(col, fila);
    });
    connect(g, &Grid::Click_Boton, this, [this](int col, int fila, int estado) { SCOD_ButtonClicked(col, fila, estado); });
    connect(g, &Grid::Click_Derecho, this, [this](int col, int fila, const QPoint&) { SCOD_RightClick(col, fila); });
}

// ---------------------------------------------------------------------------------------------
// Building the grid

void selPRODUCTO::Define_SCod()
{
    // A product just read gets its own grid even when its brand and type equal the last one's.
    if (d->tag_marca.isEmpty() && d->tag_tipo_subcodigo.isEmpty() && !d->cargando) return;
    // Without a subcode type there are no levels to build from. The grid and both rebuild marks
    // stay as they were, so a later call tries again.
    if (d->codigo[Tipo_Subcodigo]->text().trimmed().isEmpty()) {
        Muestra_Error(QStringLiteral("Para poder utilizar los subcódigos deberá definir primero que tipo de subcódigo utiliza el "
                                     "producto"));
        return;
    }
    Grid* g = d->SCOD;
    // Everything left from the last type goes first: columns, rows, the corner title and the level
    // count. With total_niveles_scod at 0, LeeSCOD_Valor and ValGraba do nothing, even if the
    // build below stops early.
    g->Asigna_MaxCols(0);
    g->Asigna_MaxRows(0);
    g->Muestra_Encabezados_Fila(false);
    g->Asigna_Texto(0, 0, QString());
    d->total_niveles_scod = 0;
    d->Primera_Columna_Valor = 0;
    d->Valor_Anterior.clear();
    // With the tab disabled the grid stays empty and the marks stay set, so the grid is still due
    // to be built on a later call.
    if (!d->Producto->isTabEnabled(Subcodigos)) return;

    // One level of type L is enough to turn the whole grid into free rows, since free text has no
    // list of values to spread over columns or combine into rows.
    const bool libre = Abre_Consulta_Parametros(
        QStringLiteral("SELECT 1 FROM IN_TIPO_SUBCODIGO WHERE CODIGO_EMPRESA = $1 AND CODIGO_TIPO_SUBCODIGO = $2 "
                       "AND (TPO_NIVEL1 = 'L' OR TPO_NIVEL2 = 'L' OR TPO_NIVEL3 = 'L' OR TPO_NIVEL4 = 'L' OR TPO_NIVEL5 = 'L')"),
        {Empresa_Actual(), d->codigo[Tipo_Subcodigo]->text()});
    d->tag_producto = libre ? QStringLiteral("L") : QString();
    if (libre) SCOD_LIBRE();
    else SCOD_VALOR();
    // Form modes 2 and 4 show the subcodes locked; it is done after the build because the columns
    // and rows must exist by then.
    Bloquea_Grid(g, Modo_Forma == 4 || Modo_Forma == 2, QString(), QString());
    d->tag_marca.clear();
    d->tag_tipo_subcodigo.clear();
    // SCOD_Cambio_Nivel and SCOD_ButtonClicked ignore the grid while its Tag is "-1"; emptying it
    // here lets them answer the user again.
    g->Asigna_Tag(QString());
}

// Fills niveles_scod and total_niveles_scod from the subcode type's row. False means that no row
// was read; true can still leave a total of 0 when the first level has no type, which SCOD_VALOR
// tests apart.
bool selPRODUCTO::Lee_Niveles_SCOD()
{
    d->total_niveles_scod = 0;
    const QList<QStringList> filas = Filas(QStringLiteral("SELECT TPO_NIVEL1, NIVEL1, TPO_NIVEL2, NIVEL2, TPO_NIVEL3, NIVEL3, "
                                                          "TPO_NIVEL4, NIVEL4, TPO_NIVEL5, NIVEL5 FROM IN_TIPO_SUBCODIGO "
                                                          "WHERE CODIGO_EMPRESA = $1 AND CODIGO_TIPO_SUBCODIGO = $2"),
                                           {Empresa_Actual(), d->codigo[Tipo_Subcodigo]->text()});
    if (filas.isEmpty()) return false;
    // The levels run from the first without gaps: the first one missing ends them.
    for (int i = 0; i < 5; ++i) {
        // Type and code of each level sit side by side in the row: level 1 in fields 0 and 1,
        // level 3 (i = 2) in fields 4 and 5.
        const QString tipo = filas.first().at(2 * i).trimmed();
        if (tipo.isEmpty()) break;
        d->niveles_scod[static_cast<size_t>(i)] = {tipo, filas.first().at(2 * i + 1).trimmed()};
        d->total_niveles_scod = i + 1;
    }
    return true;
}

// A colour level has a fixed title, as its values hang from the brand and not from a value type;
// otherwise the title is looked up by the level's code.
QString selPRODUCTO::Titulo_Nivel(const Nivel_Subcodigo& nivel)
{
    if (nivel.tipo == QLatin1String("C")) return QStringLiteral("Color");
    return Obtiene_Valor(QStringLiteral("Select TITULO_VALOR From IN_TIPO_VALOR Where CODIGO_EMPRESA    = ") + Literal_Empresa()
                         + QStringLiteral("   And CODIGO_TIPO_VALOR = ") + Convierte_Texto_SQL(nivel.nivel))
        .trimmed();
}

// Gives the active values a level offers, as pairs of code and description: type V from the value
// type in their set sequence, type C from the product's brand by colour code. False comes back
// only for a colour level without a brand, after the message and the jump to the brand box. An
// empty list still returns true, so callers must cope with a level that has no values.
bool selPRODUCTO::ID_VALOR_COL(const Nivel_Subcodigo& nivel, QList<QStringList>& valores)
{
    valores.clear();
    if (nivel.tipo == QLatin1String("V")) {
        valores = Filas(QStringLiteral("SELECT rtrim(VALOR_SUBCODIGO), DESCRIPCION_VALOR FROM IN_VALOR_SUBCODIGO "
                                       "WHERE CODIGO_EMPRESA = $1 AND CODIGO_TIPO_VALOR = $2 AND ESTADO_VALOR = 'A' "
                                       "ORDER BY SECUENCIA_VALOR"),
                        {Empresa_Actual(), nivel.nivel});
    } else if (nivel.tipo == QLatin1String("C")) {
        QLineEdit* marca = d->codigo[Marca];
        if (marca->text().trimmed().isEmpty()) {
            Muestra_Error(QStringLiteral("Se detectó que los subcódigos necesitan utilizar los colores de las marcas y ud. no ha "
                                         "definido que marca es el producto. DEFINALA E INTENTE NUEVAMENTE"));
            d->Producto->setCurrentIndex(Clasificacion);
            if (marca->isEnabled()) marca->setFocus();
            return false;
        }
        valores = Filas(QStringLiteral("SELECT rtrim(CODIGO_COLOR), DESCRIPCION_CORTA_COLOR FROM IN_MARCA_COLOR "
                                       "WHERE CODIGO_EMPRESA = $1 AND CODIGO_MARCA = $2 AND ESTADO_COLOR = 'A' "
                                       "ORDER BY CODIGO_COLOR"),
                        {Empresa_Actual(), marca->text()});
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The value matrix: the last level's values across, the other levels' combinations down

void selPRODUCTO::SCOD_VALOR()
{
    Grid* g = d->SCOD;
    if (!Lee_Niveles_SCOD() || d->total_niveles_scod == 0) {
        g->Asigna_MaxRows(0);
        return;
    }
    const int n = d->total_niveles_scod;
    Total_Columnas_Grid = 0;
    // The levels before the last become the line columns. With three levels, columns 1 and 2 hold
    // the lines and the values of the third start at column 3.
    for (int c = 1; c < n; ++c)
        Define_Columna_Grid(Titulo_Nivel(d->niveles_scod[static_cast<size_t>(c - 1)]), QStringLiteral("10"), false,
                            QStringLiteral("L"), false, QStringLiteral("3D"), QStringLiteral("0"), false, true, QString(),
                            QString(), false, false, 0, false);
    // Has to come after the line columns, because it takes the first value column from the number
    // defined so far, and before Configura_Grid, which sets up the grid once the definitions are
    // complete.
    Columnas_Valor(d->niveles_scod[static_cast<size_t>(n - 1)]);
    Configura_Grid(g, objectName(), false, false, false, false, false, false, true, 0);
    // Llena_Lineas reads a grid without rows as "first line level", so the count must be 0 before
    // the loop below.
    g->Asigna_MaxRows(0);
    // A single level has no line columns: its values run across one row, and the corner cell
    // carries the title that would otherwise go in the last line column. LeeSCOD_Valor counts on
    // that row being row 1.
    if (n == 1) {
        g->Muestra_Encabezados_Fila(true);
        g->Asigna_Texto(0, 0, Titulo_Nivel(d->niveles_scod[0]) + QStringLiteral(" -->"));
        g->Asigna_Ancho_Columna(0, 15);
        g->Asigna_MaxRows(1);
        g->Asigna_Texto(0, 1, QString());
    }
    for (int c = 1; c < n; ++c) {
        QList<QStringList> valores;
        // A colour level without a brand stops the build here, before the stored subcodes are read
        // into a grid that lacks some of its lines.
        if (!ID_VALOR_COL(d->niveles_scod[static_cast<size_t>(c - 1)], valores)) return;
        Llena_Lineas(c, valores);
    }
    LeeSCOD_Valor();
}

void selPRODUCTO::Columnas_Valor(const Nivel_Subcodigo& nivel)
{
    if (Total_Columnas_Grid > 0)
        Cambia_Titulo_Columna(Total_Columnas_Grid, QString(), QStringLiteral(" | ") + Titulo_Nivel(nivel) + QStringLiteral(" -->"));
    // Set before the values are read, so the column where the block starts is known even when the
    // level gives none. Two line columns make it 3; none makes it 1.
    d->Primera_Columna_Valor = Total_Columnas_Grid + 1;
    QList<QStringList> valores;
    if (!ID_VALOR_COL(nivel, valores)) return;
    // The column title is the bare value code. LeeSCOD_Valor finds a subcode's column by it and
    // ValGraba sends it as the last level, so a description added to the title would break both.
    for (const QStringList& valor : valores)
        Define_Columna_Grid(valor.at(0).trimmed(), QStringLiteral("4.38"), false, QStringLiteral("K"), false, QStringLiteral("1"),
                            QStringLiteral("0"), false, false, QStringLiteral("2"), QString(), false, false, Fondo_Valores, false);
}

// Adds one line level by multiplying the rows there are by its values, so it must run level by
// level from column 1. Rows 01 and 02 combined with S and M become four: 01/S, blank/M, 02/S,
// blank/M. The blanks mean "same as above" and LlaveCol resolves them. A level without values
// leaves the rows as they are and its column blank.
void selPRODUCTO::Llena_Lineas(int columna, const QList<QStringList>& valores)
{
    if (valores.isEmpty()) return;
    Grid* g = d->SCOD;
    auto texto = [](const QStringList& v) -> QString { return v.at(0).trimmed() + QLatin1Char(':') + v.at(1).trimmed(); };
    if (g->MaxRows() == 0) {
        for (const QStringList& v : valores) {
            g->Asigna_MaxRows(g->MaxRows() + 1);
            g->Asigna_Texto(columna, g->MaxRows(), texto(v));
        }
        return;
    }
    // Each row so far becomes a group of one row per value; its earlier cells stay on the first.
    for (int i = 1; i <= g->MaxRows(); ++i) {
        g->Asigna_Texto(columna, i, texto(valores.first()));
        // The loop moves i along with each inserted row, so it ends on the group's last row and
        // the outer step lands on the next row that still has to be multiplied.
        for (qsizetype v = 1; v < valores.size(); ++v) {
            g->Inserta_Fila(i + 1);
            ++i;
            g->Asigna_Texto(columna, i, texto(valores.at(v)));
        }
    }
}

// The code that holds for a row in a line column: its own, or the nearest one above, because
// Llena_Lineas writes an earlier level only on the first row of its group. In the rows 01/S and
// blank/M, the second answers 01 for column 1. With nothing up to row 1 the result is an invalid
// QVariant, whose text is empty.
QVariant selPRODUCTO::LlaveCol(int columna, int fila)
{
    for (int f = fila; f >= 1; --f) {
        const QString codigo = Codigo_Linea(d->SCOD, columna, f);
        if (!codigo.isEmpty()) return codigo;
    }
    return {};
}

// Moves fila to the next row below it whose own cell has this code. It steps before it looks, so a
// search starts with 0 and goes on from the last hit; not found leaves fila at MaxRows + 1. Blank
// cells are not resolved upwards, which suits the last line column, where Llena_Lineas writes
// every row.
void selPRODUCTO::Posiciona(int columna, const QString& valor, int& fila)
{
    do {
        ++fila;
    } while (fila <= d->SCOD->MaxRows() && Codigo_Linea(d->SCOD, columna, fila) != valor);
}

// Marks the product's stored subcodes in the matrix: 1 for an active one, 2 for any other state,
// while a box left at 0 has no stored subcode. ValGraba turns the same numbers back into states.
void selPRODUCTO::LeeSCOD_Valor()
{
    Grid* g = d->SCOD;
    const int n = d->total_niveles_scod;
    if (n == 0) return;
    const QList<QStringList> subcodigos =
        Filas(QStringLiteral("SELECT rtrim(SUBCODIGO_N1), rtrim(SUBCODIGO_N2), rtrim(SUBCODIGO_N3), rtrim(SUBCODIGO_N4), "
                             "rtrim(SUBCODIGO_N5), ESTADO_SUBCODIGO FROM IN_PRODUCTO_SUBCODIGO "
                             "WHERE CODIGO_EMPRESA = $1 AND CODIGO_PRODUCTO = $2 "
                             "ORDER BY SUBCODIGO_N1, SUBCODIGO_N2, SUBCODIGO_N3, SUBCODIGO_N4, SUBCODIGO_N5"),
              {Empresa_Actual(), d->CODIGO_PRODUCTO->text()});
    auto columna_valor = [g, this](const QString& codigo) {
        for (int c = qMax(1, d->Primera_Columna_Valor); c <= g->MaxCols(); ++c)
            if (g->Celda_Texto(c, 0).trimmed() == codigo) return c;
        return 0;
    };
    for (const QStringList& s : subcodigos) {
        const int valor = s.at(5).trimmed() == QLatin1String("A") ? 1 : 2;
        // The last level picks the column and the earlier ones the row. With three levels stored
        // as 01, M, 40, the column titled 40 is taken, then the row whose column 2 is M and whose
        // column 1 resolves to 01.
        const int columna = columna_valor(s.at(n - 1));
        // A value or colour no longer offered has no column: the subcode stays stored, unseen.
        if (columna == 0) continue;
        if (n == 1) {
            g->Asigna_Valor_Casilla(columna, 1, valor);
            continue;
        }
        const int k = n - 1;
        // The same code appears once in each group of the levels before it, so a hit counts only
        // when these match too; otherwise the search goes on below. A combination the grid does
        // not have ends it past the last row, and the subcode is left unmarked.
        for (int fila = 0;;) {
            Posiciona(k, s.at(k - 1), fila);
            if (fila > g->MaxRows()) break;
            bool coincide = true;
            for (int c = k - 1; c >= 1 && coincide; --c) coincide = LlaveCol(c, fila).toString() == s.at(c - 1);
            if (coincide) {
                g->Asigna_Valor_Casilla(columna, fila, valor);
                break;
            }
        }
    }
}

// Sends boxes of the matrix to the database; -1 for columna or fila means all of them. It stops at
// the first one refused, leaves the cursor on its row and returns false. The ones sent before it
// are not undone here.
bool selPRODUCTO::ValGraba(int columna, int fila, int modalidad)
{
    Grid* g = d->SCOD;
    const int n = d->total_niveles_scod;
    if (n == 0) return true;
    const int desde = fila == -1 ? 1 : fila;
    const int hasta = fila == -1 ? g->MaxRows() : fila;
    const int primera = n == 1 ? 1 : d->Primera_Columna_Valor;
    for (int f = desde; f <= hasta; ++f) {
        QStringList llaves;
        for (int c = 1; c < n; ++c) llaves << LlaveCol(c, f).toString();
        for (int c = primera; c <= g->MaxCols(); ++c) {
            if (columna != -1 && c != columna) continue;
            const int valor = g->Valor_Casilla(c, f);
            // In a full pass an empty box is no subcode and is skipped. When one column is asked
            // for it goes through even at 0, because SCOD_ButtonClicked deletes the subcode of a
            // box that has just been cleared.
            if (columna == -1 && valor == 0) continue;
            const QString estado = valor == 1 ? QStringLiteral("A") : QStringLiteral("I");
            if (!Envia_Subcodigo(modalidad, QStringList(llaves) << g->Celda_Texto(c, 0).trimmed(), estado)) {
                // Activa_Celda takes the row before the column, the other way round from the
                // grid's own calls.
                Activa_Celda(g, f, 1);
                return false;
            }
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Free rows: one subcode per row, free levels typed and the others chosen from lists

void selPRODUCTO::SCOD_LIBRE()
{
    Grid* g = d->SCOD;
    // Without a level definition no columns are made, and LeeSCOD_Libre then leaves just one empty
    // row.
    if (!Lee_Niveles_SCOD()) {
        LeeSCOD_Libre();
        return;
    }
    const int n = d->total_niveles_scod;
    Total_Columnas_Grid = 0;
    for (int c = 1; c <= n; ++c) {
        const Nivel_Subcodigo& nivel = d->niveles_scod[static_cast<size_t>(c - 1)];
        const bool texto = nivel.tipo == QLatin1String("L");
        Define_Columna_Grid(texto ? QStringLiteral("Libre") : Titulo_Nivel(nivel), QStringLiteral("8.75"), false,
                            texto ? QStringLiteral("T") : QStringLiteral("C"), false, QStringLiteral("5"), QStringLiteral("0"),
                            false, false, QString(), QStringLiteral("1"), false, false, 0, false);
    }
    // The state is the last column, after the n levels. The reading, saving and deleting code
    // finds it as MaxCols() and takes the columns before it as the levels, so a column added
    // behind it would upset them all.
    Define_Columna_Grid(QStringLiteral("Estado"), QStringLiteral("8.6"), false, QStringLiteral("C"), false, QStringLiteral("15"),
                        QStringLiteral("0"), false, false, QString(), QString(), false, false, 0, false);
    Configura_Grid(g, objectName(), false, false, true, true, false, false, true, 0);
    for (int c = 1; c <= n; ++c) {
        const Nivel_Subcodigo& nivel = d->niveles_scod[static_cast<size_t>(c - 1)];
        if (nivel.tipo == QLatin1String("L")) continue;
        QList<QStringList> valores;
        if (!ID_VALOR_COL(nivel, valores)) return;
        if (valores.isEmpty()) continue;
        // The item list is shared between calls, so it is emptied before each column; otherwise
        // one level would also offer the values of the one before.
        Limpia_Lista_Combo();
        for (const QStringList& v : valores) Agrega_Item_Combo(v.at(0).trimmed(), v.at(1).trimmed());
        Asigna_Lista_Combo(g, c, true, 0, false);
    }
    Limpia_Lista_Combo();
    Agrega_Item_Combo(QStringLiteral("A"), QStringLiteral("Activo"));
    Agrega_Item_Combo(QStringLiteral("I"), QStringLiteral("Inactivo"));
    Asigna_Lista_Combo(g, n + 1, true, 0, false);
    LeeSCOD_Libre();
}

void selPRODUCTO::LeeSCOD_Libre()
{
    Grid* g = d->SCOD;
    g->Asigna_MaxRows(0);
    // Starts with one empty row, and each subcode shown adds another, so there is a free row at
    // the end for the user to fill in.
    g->Asigna_MaxRows(1);
    if (g->MaxCols() == 0) return;
    // Each level sorts by its value's place in the value type of the product's subcode type, or,
    // for a free text or a colour, by the value itself.
    QString sql = QStringLiteral("SELECT ");
    for (int k = 1; k <= 5; ++k) {
        const QString n = QString::number(k);
        if (k > 1) sql += QStringLiteral(", ");
        // Each level gives two fields, its code and its sort key, which is why ORDER BY names the
        // even positions. The lpad brings sequences such as 9 and 10 to the same width of five, as
        // the key is text.
        sql += QStringLiteral("rtrim(PS.SUBCODIGO_N%1), COALESCE((SELECT lpad(VS.SECUENCIA_VALOR::text, 5) "
                              "FROM IN_VALOR_SUBCODIGO VS, IN_PRODUCTO P, IN_TIPO_SUBCODIGO TS "
                              "WHERE VS.CODIGO_EMPRESA = PS.CODIGO_EMPRESA AND VS.VALOR_SUBCODIGO = PS.SUBCODIGO_N%1 "
                              "AND P.CODIGO_EMPRESA = PS.CODIGO_EMPRESA AND P.CODIGO_PRODUCTO = PS.CODIGO_PRODUCTO "
                              "AND TS.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND TS.CODIGO_TIPO_SUBCODIGO = P.CODIGO_TIPO_SUBCODIGO "
                              "AND TS.NIVEL%1 = VS.CODIGO_TIPO_VALOR), rtrim(PS.SUBCODIGO_N%1))")
                   .arg(n);
    }
    sql += QStringLiteral(", PS.ESTADO_SUBCODIGO FROM IN_PRODUCTO_SUBCODIGO PS WHERE PS.CODIGO_EMPRESA = $1 "
                          "AND PS.CODIGO_PRODUCTO = $2 ORDER BY 2, 4, 6, 8, 10");
    const QList<QStringList> subcodigos = Filas(sql, {Empresa_Actual(), d->CODIGO_PRODUCTO->text()});
    const int estado = g->MaxCols();
    for (const QStringList& s : subcodigos) {
        const int fila = g->MaxRows();
        bool completo = true;
        for (int k = 1; k <= 5 && completo; ++k) {
            const QString valor = s.at(2 * (k - 1));
            // Codes sit at the even indexes 0 to 8 and the state at 10. Empty levels, and levels
            // the grid has no column for, are passed over and do not count as a failed match.
            if (valor.isEmpty() || k >= estado) continue;
            completo = Pone_Codigo(g, k, fila, valor);
        }
        // A value no longer in its list: the subcode is not shown (it stays stored) and its row
        // serves the next one.
        if (!completo || !Pone_Codigo(g, estado, fila, s.at(10).trimmed())) {
            // The answer is ignored on purpose: an empty code clears a text cell and deselects a
            // list, and for a list without an empty item it returns false.
            for (int c = 1; c <= estado; ++c) Pone_Codigo(g, c, fila, QString());
            continue;
        }
        g->Asigna_MaxRows(fila + 1);
    }
}

// Sends the free rows to the database, one or, with fila -1, all of them. The column given in
// columna is sent with Valor_Anterior instead of the cell's text, so a delete reaches the subcode
// as it is stored and not as it now reads; -1 sends the row as shown. It stops at the first row
// that fails.
bool selPRODUCTO::LibGraba(int columna, int fila, int modalidad)
{
    Grid* g = d->SCOD;
    const int estado = g->MaxCols();
    // Fewer than two columns means there isn't a level beside the state, so there is nothing to
    // send and the save may go on.
    if (estado < 2) return true;
    const int desde = fila == -1 ? 1 : fila;
    const int hasta = fila == -1 ? g->MaxRows() : fila;
    QString todas;
    for (int c = 1; c <= estado; ++c) todas += QString::number(c) + QLatin1Char(',');
    for (int f = desde; f <= hasta; ++f) {
        if (Es_Fila_Vacia(g, f, true, 0, 0)) continue;
        // Valida_Celdas answers true when a cell is wrong. The list "1,2,3," names each column,
        // the state included, so a half-filled row stops the save while an empty one was skipped
        // above.
        if (Valida_Celdas(g, f, todas, true, d->Producto, Subcodigos, true)) return false;
        QStringList niveles;
        for (int c = 1; c < estado; ++c) niveles << (c == columna ? d->Valor_Anterior : Codigo_Libre(g, c, f));
        if (!Envia_Subcodigo(modalidad, niveles, Codigo_Libre(g, estado, f))) {
            Activa_Celda(g, f, 1);
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The database side

bool selPRODUCTO::Envia_Subcodigo(int modalidad, const QStringList& niveles, const QString& estado)
{
    // Bound values: a free level reaches the procedure whole, whatever it holds.
    QString sql = QStringLiteral("SELECT abc_IN_PRODUCTO_SUBCODIGO(p_modo_abc => $1::integer, p_codigo_empresa => $2, "
                                 "p_codigo_producto => $3");
    QList<QVariant> valores{modalidad, Empresa_Actual(), d->CODIGO_PRODUCTO->text()};
    for (qsizetype i = 0; i < niveles.size(); ++i) {
        // An empty level travels as Null. Mode, company and product take $1 to $3, so the levels
        // start at $4: the number is the list's size just after the value is added. Levels beyond
        // those given are not named in the call and keep the procedure's defaults.
        valores << (niveles.at(i).isEmpty() ? QVariant() : QVariant(niveles.at(i)));
        sql += QStringLiteral(", p_subcodigo_n%1 => $%2").arg(i + 1).arg(valores.size());
    }
    const QString barras = d->CODIGO_BARRAS->text().trimmed();
    valores << estado << (barras.isEmpty() ? QVariant() : QVariant(barras))
            << (d->CODIGO_BARRAS_SUBCODIGO->currentIndex() < 0 ? QVariant() : QVariant(Extrae_Codigo(d->CODIGO_BARRAS_SUBCODIGO)));
    // The last three numbers are counted back from the end, since the number of levels varies:
    // with two levels p is 8, and state, barcode and its subcode setting are $6, $7 and $8.
    const qsizetype p = valores.size();
    sql += QStringLiteral(", p_estado_subcodigo => $%1, p_codigo_barras => $%2, p_codigo_barras_subcodigo => $%3)")
               .arg(p - 2)
               .arg(p - 1)
               .arg(p);
    return Ejecuta_Parametros(sql, valores);
}

// Tells whether the product has a stored subcode with exactly these levels. One empty level
// answers false without a query, so an unfinished row is never taken for a stored one and no
// question is asked about it.
bool selPRODUCTO::Subcodigo_Guardado(const QStringList& niveles)
{
    QString sql = QStringLiteral("SELECT 1 FROM IN_PRODUCTO_SUBCODIGO WHERE CODIGO_EMPRESA = $1 AND CODIGO_PRODUCTO = $2");
    QList<QVariant> valores{Empresa_Actual(), d->CODIGO_PRODUCTO->text()};
    for (qsizetype i = 0; i < niveles.size(); ++i) {
        if (niveles.at(i).isEmpty()) return false;
        valores << niveles.at(i);
        sql += QStringLiteral(" AND rtrim(SUBCODIGO_N%1) = $%2").arg(i + 1).arg(valores.size());
    }
    return Abre_Consulta_Parametros(sql, valores);
}

// Deletes all the product's subcodes. Unless procesa is set it acts only in form mode 2; in the
// others it does nothing and reports success, so the caller can go on.
bool selPRODUCTO::Elimina_SubCodigo(bool procesa)
{
    if (!procesa && Modo_Forma != 2) return true;
    return Ejecuta_SQL(QStringLiteral("Delete From IN_PRODUCTO_SUBCODIGO") + d->Condicion());
}

// Checks the grid before a save and returns false at the first fault, with the cell in view. Form
// mode 2 and a disabled tab have nothing to check.
bool selPRODUCTO::Valida_Grid_Subcodigos()
{
    if (Modo_Forma == 2 || !d->Producto->isTabEnabled(Subcodigos)) return true;
    // A grid built for another brand or subcode type is rebuilt before it is checked and saved.
    if (!d->tag_marca.isEmpty() || !d->tag_tipo_subcodigo.isEmpty()) Define_SCod();
    Grid* g = d->SCOD;
    if (d->tag_producto == QLatin1String("L")) {
        QString todas;
        for (int c = 1; c <= g->MaxCols(); ++c) todas += QString::number(c) + QLatin1Char(',');
        for (int f = 1; f <= g->MaxRows(); ++f) {
            if (Es_Fila_Vacia(g, f, true, 0, 0)) continue;
            if (Valida_Celdas(g, f, todas, true, d->Producto, Subcodigos, true)) return false;
        }
        return true;
    }
    // A ticked subcode needs a value on every line level of its row.
    const int n = d->total_niveles_scod;
    if (n < 2) return true;
    for (int f = 1; f <= g->MaxRows(); ++f) {
        bool marcada = false;
        // Any value but 0 counts, so an inactive box (2) needs its line levels as much as an
        // active one; ValGraba sends both.
        for (int c = d->Primera_Columna_Valor; c <= g->MaxCols() && !marcada; ++c) marcada = g->Valor_Casilla(c, f) != 0;
        if (!marcada) continue;
        for (int c = 1; c < n; ++c) {
            // Only a level without any value in its column from this row up fails. A blank under a
            // filled cell passes, because LlaveCol takes the code above.
            if (!LlaveCol(c, f).toString().isEmpty()) continue;
            Muestra_Error(QStringLiteral("No puede dejar de ingresar valor en: ")
                          + Titulo_Nivel(d->niveles_scod[static_cast<size_t>(c - 1)]).toUpper());
            d->Producto->setCurrentIndex(Subcodigos);
            Activa_Celda(g, f, c);
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// What the user does in the grid

void selPRODUCTO::SCOD_Cambio_Nivel(int columna, int fila)
{
    Grid* g = d->SCOD;
    if (d->tag_producto != QLatin1String("L") || Modo_Forma != 3 || d->cargando || g->Tag() == QLatin1String("-1")) return;
    const int estado = g->MaxCols();
    // The state is not part of what identifies a subcode, so changing it deletes nothing; the save
    // sends the new one.
    if (columna >= estado) return;
    QStringList niveles;
    // The changed cell already holds the new code, so the old one takes its place here. With 01
    // and M stored and M changed to S, it is 01.M that is looked up and deleted.
    for (int c = 1; c < estado; ++c) niveles << (c == columna ? d->Valor_Anterior.trimmed() : Codigo_Libre(g, c, fila));
    if (!Subcodigo_Guardado(niveles)) return;
    const bool borrado = Muestra_Confirmacion(Pregunta_Elimina + niveles.join(QLatin1Char('.')), false) == Boton_Si
                         && LibGraba(columna, fila, 2);
    if (!borrado) {
        // Refused or failed, the subcode stays stored and the cell goes back to it. Emptying
        // Valor_Anterior afterwards is the signal SCOD_EditMode reads, so the order of these two
        // lines matters.
        Pone_Codigo(g, columna, fila, d->Valor_Anterior);
        d->Valor_Anterior.clear();
    }
    g->setFocus();
}

// Text cells ask when editing starts, while the cell still has the stored code; lists are handled
// when they close. When the delete goes through, or the row was not stored, the user simply types
// on in the same row.
void selPRODUCTO::SCOD_EditMode(int col, int fila, int modo)
{
    Grid* g = d->SCOD;
    if (modo != 1 || Modo_Forma != 3 || d->tag_producto != QLatin1String("L") || g->Tipo(col, fila) != Celda_Edicion) return;
    d->Valor_Anterior = Codigo_Libre(g, col, fila);
    // An empty cell must leave here: further down an empty Valor_Anterior means that the delete
    // was refused, and a row would be added for nothing.
    if (d->Valor_Anterior.isEmpty()) return;
    SCOD_Cambio_Nivel(col, fila);
    if (d->Valor_Anterior.isEmpty()) {
        // The stored subcode stays: what is typed goes into a new row in its place.
        g->Asigna_MaxRows(g->MaxRows() + 1);
        g->Asigna_Row(fila);
        g->Action(7);
    }
    g->setFocus();
}

void selPRODUCTO::SCOD_KeyDown(int& tecla, int& shift)
{
    // The matrix's rows are the combinations themselves: none is removed.
    if (d->tag_producto != QLatin1String("L")) return;
    Grid* g = d->SCOD;
    // The callback answers true at once while a product is loading or when the row is not stored,
    // and false when the user says no. For a stored row it deletes the subcode first and passes on
    // the result, so a failed delete is not reported as done.
    Quita_Linea_Grid(g, tecla, shift, [this, g] {
        const int fila = g->ActiveRow();
        QStringList niveles;
        for (int c = 1; c < g->MaxCols(); ++c) niveles << Codigo_Libre(g, c, fila);
        if (d->cargando || !Subcodigo_Guardado(niveles)) return true;
        if (Muestra_Confirmacion(Pregunta_Elimina + niveles.join(QLatin1Char('.')), false) != Boton_Si) return false;
        return LibGraba(-1, fila, 2);
    });
}

// Handles a box of the matrix that the user clears, in form mode 3 only. Ticking one sends nothing
// here: it waits for the save.
void selPRODUCTO::SCOD_ButtonClicked(int col, int fila, int estado)
{
    Grid* g = d->SCOD;
    if (g->Tag() == QLatin1String("-1") || d->tag_producto == QLatin1String("L") || Modo_Forma != 3 || d->cargando) return;
    if (col < d->Primera_Columna_Valor || estado != 0) return;
    // A box just cleared: its subcode, when stored, goes at once or stays inactive.
    QStringList niveles;
    for (int c = 1; c < d->Primera_Columna_Valor; ++c) niveles << LlaveCol(c, fila).toString();
    niveles << g->Celda_Texto(col, 0).trimmed();
    if (Subcodigo_Guardado(niveles)) {
        const bool borrado = Muestra_Confirmacion(Pregunta_Elimina + niveles.join(QLatin1Char('.')), false) == Boton_Si
                             && ValGraba(col, fila, 2);
        // Refused or failed, the box goes to 2, so the stored subcode shows as inactive and the
        // next full ValGraba sends it with state I. Left at 0 it would be skipped there and keep
        // its old state.
        if (!borrado) g->Asigna_Valor_Casilla(col, fila, 2);
    }
    g->setFocus();
}

// A right click sets a box to active (1) whatever it had, which also brings back an inactive one.
// It works only in form modes 1 and 3, and a locked box or a line cell just becomes the active
// cell.
void selPRODUCTO::SCOD_RightClick(int col, int fila)
{
    if (Modo_Forma != 1 && Modo_Forma != 3) return;
    Grid* g = d->SCOD;
    g->Activa(col, fila);
    if (g->Tipo(col, fila) == Celda_Casilla && !g->Bloqueada(col, fila)) g->Asigna_Valor_Casilla(col, fila, 1);
}
