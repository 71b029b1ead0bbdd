/*
 * Runs a grid of points of sale with a second grid for the cash drawers of one point at a time,
 * and turns both into SQL. Lee_Puntos fills the first grid; from then on the grid's signals call
 * Muestra_Gavetas, which shows or hides the drawer frame and has Info_Gaveta refill it from the
 * database. The text of the CODIGO_PUNTO_VENTA label says which point the drawers belong to, and
 * both the deletion and the saving of drawers read it from there. Whether the frame is hidden
 * counts as data too: a hidden frame is saved as a point without drawers. The grabando flag holds
 * the focus and refill handlers still during a save.
 */
#include "masters/PuntosVenta.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/ModoForma.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

// The object is a child of the form, while the grids and the frame belong to the two parent
// widgets given. The frame starts hidden, and Muestra_Gavetas decides when it appears.
PuntosVenta::PuntosVenta(Definicion definicion, QWidget* forma, QWidget* padre_puntos, QWidget* padre_gaveta)
    : QObject(forma), def_(std::move(definicion)), forma_(forma)
{
    PUNTO = new Grid(padre_puntos);
    PUNTO->setObjectName(QStringLiteral("PUNTO"));

    frmGAVETA = new QGroupBox(QStringLiteral("Gavetas en punto : "), padre_gaveta);
    frmGAVETA->setObjectName(QStringLiteral("frmGAVETA"));
    // As tall as its grid's two whole lines need, whatever the font, and no taller.
    frmGAVETA->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* capa_gaveta = new QVBoxLayout(frmGAVETA);
    GAVETA = new Grid(frmGAVETA);
    GAVETA->setObjectName(QStringLiteral("GAVETA"));
    capa_gaveta->addWidget(GAVETA);
    CODIGO_PUNTO_VENTA = new QLabel(frmGAVETA);
    CODIGO_PUNTO_VENTA->setObjectName(QStringLiteral("CODIGO_PUNTO_VENTA"));
    QFont negrita(QStringLiteral("Arial"));
    negrita.setPointSizeF(9.75);
    negrita.setBold(true);
    CODIGO_PUNTO_VENTA->setFont(negrita);
    frmGAVETA->hide();

    connect(PUNTO, &Grid::Recibe_Foco, this, [this] { PUNTO_GotFocus(); });
    connect(PUNTO, &Grid::Pierde_Foco, this, [this] { Sin_Foco(); });
    connect(PUNTO, &Grid::Avanza_Fin, this, [this] { PUNTO_Advance(); });
    // The handler ignores the signal's bool reference, so this class never vetoes leaving a cell.
    connect(PUNTO, &Grid::Deja_Celda, this,
            [this](int col, int fila, int nueva_col, int nueva_fila, bool&) { PUNTO_LeaveCell(col, fila, nueva_col, nueva_fila); });
    connect(PUNTO, &Grid::Combo_Despliega, this, [this](int col, int fila) { PUNTO_ComboDropDown(col, fila); });
    // Acts on each pick while the list is still open, so codigo_previo_ is still set when
    // Muestra_Gavetas runs; Combo_Cierra clears it afterwards.
    connect(PUNTO, &Grid::Combo_Selecciona, this, [this](int, int fila) { Muestra_Gavetas(fila); });
    connect(PUNTO, &Grid::Combo_Cierra, this, [this](int col, int fila, bool) { PUNTO_ComboCloseUp(col, fila); });
    connect(PUNTO, &Grid::Modo_Edicion, this,
            [this](int col, int fila, int modo, bool cambio) { PUNTO_EditMode(col, fila, modo, cambio); });
    connect(PUNTO, &Grid::Tecla_Abajo, this, [this](int& tecla, int& shift) { PUNTO_KeyDown(tecla, shift); });
    connect(PUNTO, &Grid::Tecla_Presionada, this, [this](int& tecla) { PUNTO_KeyPress(tecla); });
}

// Nothing to free by hand: Qt parents own the widgets.
PuntosVenta::~PuntosVenta() = default;

// With family "GN", "PUNTO_VENTA" gives GN_PUNTO_VENTA. It also names database functions, as in
// Sql_Elimina.
QString PuntosVenta::Tabla(const char* nombre) const { return def_.familia + QLatin1Char('_') + QLatin1String(nombre); }

// Expects the point's code already turned into a SQL literal. The leading blanks let the clause
// follow a table name directly.
QString PuntosVenta::Donde_Punto(const QString& literal_punto) const
{
    return QStringLiteral("     Where CODIGO_EMPRESA     = ") + def_.empresa()
           + QStringLiteral(" And CODIGO_SUCURSAL    = ") + def_.sucursal()
           + QStringLiteral(" And CODIGO_PUNTO_VENTA = ") + literal_punto;
}

void PuntosVenta::Muestra_Pestana()
{
    // A form without tabs leaves pestanas null, and then there is nothing to bring to the front.
    if (def_.pestanas) def_.pestanas->setCurrentIndex(def_.pestana);
}

// ---------------------------------------------------------------------------------------------
// Points of sale

void PuntosVenta::Lee_Puntos(bool foco)
{
    // Going through 0 rows drops the old contents; the single row then added is the blank one the
    // loop below fills first.
    PUNTO->Asigna_MaxRows(0);
    PUNTO->Asigna_MaxRows(1);
    // The first column is written out here to trim the code, so the loop starts at index 1.
    // Columns are selected in the order of def_.columnas, which is therefore also the order of the
    // grid's columns.
    QStringList seleccion{QStringLiteral("rtrim(CODIGO_PUNTO_VENTA)")};
    for (qsizetype i = 1; i < def_.columnas.size(); ++i) seleccion << def_.columnas.at(i);
    Agrega_SQL(QStringLiteral("Select ") + seleccion.join(QStringLiteral("\n     , ")));
    Agrega_SQL(QStringLiteral("  From ") + Tabla("PUNTO_VENTA"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA  = ") + def_.empresa());
    Agrega_SQL(QStringLiteral("   And CODIGO_SUCURSAL = ") + def_.sucursal());
    const QList<QStringList> filas = Lee_Filas(QStringLiteral(" Order by CODIGO_PUNTO_VENTA"));
    for (const QStringList& fila : filas) {
        // The last row is the blank one: each point goes into it and a new one is added below. Two
        // points fill rows 1 and 2 and leave row 3 blank.
        const int r = PUNTO->MaxRows();
        for (int m = 1; m <= fila.size(); ++m) Muestra_Codigo_Celda(PUNTO, fila.at(m - 1), m, r);
        Agrega_Fila(PUNTO, true);
    }
    if (foco) Sin_Foco();
    Muestra_Gavetas(1);
}

// Handed to the grid helpers as their deletion callback. It works on the active row, and false
// means that the user declined or that the deletion failed.
bool PuntosVenta::Del_Punto()
{
    const QString codigo = Codigo_Celda(PUNTO, 1, PUNTO->ActiveRow());
    const QString donde = Donde_Punto(Convierte_Texto_SQL(codigo));
    // A row typed but not yet saved has nothing to delete, so it may go without a question.
    if (!Existen_Registros(QStringLiteral("Select 1 from ") + Tabla("PUNTO_VENTA") + donde)) return true;
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de eliminar el punto de venta: ") + codigo + QLatin1Char('?'), false)
        != Boton_Si)
        return false;
    // The point goes at once, with its drawers, whatever the form's save does afterwards.
    return Ejecuta_SQL(Sql_Elimina(Convierte_Texto_SQL(codigo), false));
}

// The tills' binding is written only by the database: a point or its drawers go through its
// procedure, which checks the right.
QString PuntosVenta::Sql_Elimina(const QString& literal_punto, bool solo_gavetas) const
{
    // For family "GN" and point 'P1' this gives Select GN_Elimina_Punto_Venta(company, branch,
    // 'P1', true); where true removes the drawers and keeps the point.
    return QStringLiteral("Select ") + Tabla("Elimina_Punto_Venta") + QLatin1Char('(') + def_.empresa() + QStringLiteral(", ")
           + def_.sucursal() + QStringLiteral(", ") + literal_punto + (solo_gavetas ? QStringLiteral(", true);") : QStringLiteral(", false);"));
}

bool PuntosVenta::Valida_Puntos()
{
    QString columnas;
    // Builds the list of columns to check, all of them: four columns give "1,2,3,4,".
    for (qsizetype c = 1; c <= def_.columnas.size(); ++c) columnas += QString::number(c) + QLatin1Char(',');
    for (int i = 1; i <= PUNTO->MaxRows(); ++i) {
        if (Es_Fila_Vacia(PUNTO, i, true, 0, 0)) continue;
        // Valida_Celdas returns true when it has refused a cell, hence the inverted result.
        if (Valida_Celdas(PUNTO, i, columnas, true, def_.pestanas, def_.pestana, true)) return false;
    }
    return true;
}

bool PuntosVenta::Graba_Puntos()
{
    // In mode 2 there is nothing to write, and true lets the save go on.
    if (Modo_Forma_De(forma_) == 2) return true;
    if (!Valida_Puntos()) return false;
    for (int i = 1; i <= PUNTO->MaxRows(); ++i) {
        if (Es_Fila_Vacia(PUNTO, i, true, 0, 0)) continue;
        // Lists give their code; free text (the responsible person) is read whole.
        Agrega_SQL(QStringLiteral("Select ") + def_.familia + QStringLiteral("_Graba_Punto_Venta(p_codigo_empresa => ")
                   + def_.empresa());
        Agrega_SQL(QStringLiteral("     , p_codigo_sucursal => ") + def_.sucursal());
        for (qsizetype c = 1; c <= def_.columnas.size(); ++c) {
            QString valor = Codigo_Celda(PUNTO, static_cast<int>(c), i);
            // Columns 1 and 4 are the ones PUNTO_KeyPress capitalises while typing; repeating it
            // here covers text that reached the cell by another way.
            if (c == 1 || c == 4) valor = valor.toUpper();
            // The parameter's name comes from the column's: CODIGO_PUNTO_VENTA becomes
            // p_codigo_punto_venta. A column added to the definition therefore needs a parameter
            // of that name in the database function.
            Agrega_SQL(QStringLiteral("     , p_") + def_.columnas.at(c - 1).toLower() + QStringLiteral(" => ")
                       + Convierte_Texto_SQL(valor));
        }
        // The text gathered by Agrega_SQL is closed and run here, one call per row. On a failure
        // the earlier rows have already been sent, so undoing them is left to the form's
        // transaction; the user is taken to the row that failed.
        if (!Ejecuta_SQL(QStringLiteral(");"))) {
            Muestra_Pestana();
            PUNTO->setFocus();
            Activa_Celda(PUNTO, i, 1);
            return false;
        }
    }
    return true;
}

void PuntosVenta::PUNTO_GotFocus()
{
    // Focus can move during a save, and going back to row 1 would replace the drawers being saved
    // with those of the first point.
    if (grabando) return;
    PUNTO->Asigna_Col(1);
    PUNTO->Asigna_Row(1);
    PUNTO->Action(0);
    Muestra_Gavetas(1);
}

void PuntosVenta::Sin_Foco()
{
    if (grabando) return;
    PUNTO->Asigna_Col(0);
    PUNTO->Asigna_Row(1);
    PUNTO->Action(0);
}

void PuntosVenta::PUNTO_Advance()
{
    Mueve_Ultima_Fila(PUNTO, 0, true);
    Muestra_Gavetas(PUNTO->ActiveRow());
}

void PuntosVenta::PUNTO_LeaveCell(int, int fila, int nueva_col, int nueva_fila)
{
    // Within the row the drawers stay as the user is leaving them.
    if (nueva_col == -1 || nueva_fila == -1 || nueva_fila == fila) return;
    // Refilling reads the stored drawers of the new row, as the drawer grid holds one point at a
    // time.
    Muestra_Gavetas(nueva_fila);
}

// Keeps the code from before the choice, so that PUNTO_ComboCloseUp can compare it and put it
// back.
void PuntosVenta::PUNTO_ComboDropDown(int col, int fila) { codigo_previo_ = Codigo_Celda(PUNTO, col, fila); }

void PuntosVenta::Muestra_Gavetas(int fila)
{
    if (grabando) return;
    const QString funcion = Codigo_Celda(PUNTO, 2, fila);
    // Codes "F" and "A" keep drawers. A remembered code also holds the frame open while a list is
    // down: going from "A" to "P" does not hide it before PUNTO_ComboCloseUp has asked about the
    // drawers.
    frmGAVETA->setVisible(funcion == QLatin1String("F") || funcion == QLatin1String("A") || !codigo_previo_.isEmpty());
    // Filled even when the frame is hidden, because the label must name this row's point for
    // Elimina_Gaveta.
    Info_Gaveta(fila);
    if (def_.acomoda) def_.acomoda();
}

void PuntosVenta::PUNTO_ComboCloseUp(int col, int fila)
{
    // Only the point's function decides whether it keeps cash; a series or status whose code
    // happens to be "P" does not.
    const QString previo = codigo_previo_;
    // Cleared before any return, since a code left behind would keep the frame visible in
    // Muestra_Gavetas.
    codigo_previo_.clear();
    if (col != 2 || (previo != QLatin1String("A") && previo != QLatin1String("F"))) return;
    if (Codigo_Celda(PUNTO, col, fila) != QLatin1String("P")) return;
    // Changing "A" to "P" and answering No puts "A" back in the cell.
    if (!Elimina_Gaveta(true)) Muestra_Codigo_Celda(PUNTO, previo, col, fila);
}

void PuntosVenta::PUNTO_EditMode(int col, int fila, int modo, bool cambio)
{
    if (col != 1) return;
    if (modo == 0) {
        // A code typed anew: the drawer frame belongs to the point now named in the row.
        if (cambio && !grabando) Muestra_Gavetas(fila);
        return;
    }
    // An empty code cell names no point, so editing can start without involving Del_Punto.
    if (Codigo_Celda(PUNTO, 1, fila).isEmpty()) return;
    Reabre_Linea_Grid(PUNTO, 1, fila, [this] { return Del_Punto(); });
}

void PuntosVenta::PUNTO_KeyDown(int& tecla, int& shift)
{
    // The drawer frame follows the row now under the cursor, never the point that went.
    if (Quita_Linea_Grid(PUNTO, tecla, shift, [this] { return Del_Punto(); })) Muestra_Gavetas(PUNTO->ActiveRow());
}

void PuntosVenta::PUNTO_KeyPress(int& tecla)
{
    const int col = PUNTO->ActiveCol();
    if (col != 1 && col != 4) return;
    Tecla_Mayuscula(tecla);
}

void PuntosVenta::Bloquea(bool bloquear)
{
    Bloquea_Grid(PUNTO, bloquear, QString(), QString());
    // The "2," names the currency column, which stays closed to typing even when the grid is
    // unlocked.
    Bloquea_Grid(GAVETA, bloquear, QStringLiteral("2,"), QString());
}

void PuntosVenta::Termina_Edicion()
{
    // Ends the edit in both grids, so that the cells hold what was typed before validation and
    // saving read them.
    PUNTO->Termina_Edicion();
    GAVETA->Termina_Edicion();
}

void PuntosVenta::Coloca_Codigo()
{
    CODIGO_PUNTO_VENTA->adjustSize();
    // The label is outside the frame's layout and is placed by hand: a caption 110 pixels wide
    // puts it at x = 122. A change of caption or font calls for placing it again.
    CODIGO_PUNTO_VENTA->move(frmGAVETA->fontMetrics().horizontalAdvance(frmGAVETA->title()) + 12, 0);
}

// ---------------------------------------------------------------------------------------------
// Cash drawers

void PuntosVenta::Info_Gaveta(int fila)
{
    if (fila == -1) fila = PUNTO->ActiveRow();
    PUNTO->Asigna_Col(1);
    PUNTO->Asigna_Row(fila);
    // From here on this text is the key under which drawers are read, deleted and saved.
    CODIGO_PUNTO_VENTA->setText(PUNTO->Celda_Texto(1, fila).trimmed());
    CODIGO_PUNTO_VENTA->adjustSize();

    // The column definitions gather in shared state, so the count restarts before them. Their
    // order fixes the numbers used below: 1 the tick, 2 the currency, 3 the description, 4 the
    // opening amount.
    Total_Columnas_Grid = 0;
    Define_Columna_Grid(QStringLiteral(" "), QStringLiteral("1.5"), false, QStringLiteral("K"), false, QStringLiteral("0"),
                        QStringLiteral("0"), false, false, {}, {}, false, false, 12632256, false);
    Define_Columna_Grid(QStringLiteral("Moneda"), def_.ancho_moneda, false, QStringLiteral("T"), false,
                        QStringLiteral("86"), QStringLiteral("0"), false, true, {}, {}, false, false, 0, false);
    Define_Columna_Grid(QStringLiteral("Descripción"), def_.ancho_descripcion, false, QStringLiteral("T"), false,
                        QStringLiteral("80"), QStringLiteral("0"), false, false, {}, {}, false, false, 0, false);
    Define_Columna_Grid(QStringLiteral("Monto inicio dia"), QStringLiteral("10"), false, QStringLiteral("N"), false,
                        QStringLiteral("14"), QStringLiteral("2"), false, false, {}, {}, false, false, 0, false);
    Configura_Grid(GAVETA, forma_->objectName() + QStringLiteral("-GAVETAS"), false, false, true, false, false, true, true, 0);
    GAVETA->Asigna_MaxRows(0);

    // Every currency of the company, whatever its status: first those the point has a drawer in.
    Agrega_SQL(QStringLiteral("Select Case When C.CODIGO_MONEDA Is Null Then 2 Else 1 End"));
    Agrega_SQL(QStringLiteral("     , rtrim(M.CODIGO_MONEDA) || ': ' || M.DESCRIPCION_MONEDA"));
    Agrega_SQL(QStringLiteral("     , C.DESCRIPCION_CAJA"));
    Agrega_SQL(QStringLiteral("     , C.MONTO_INICIAL"));
    Agrega_SQL(QStringLiteral("  From ") + Tabla("MONEDA") + QStringLiteral(" M"));
    Agrega_SQL(QStringLiteral("  Left Join ") + Tabla("PUNTO_VENTA_GAVETA") + QStringLiteral(" C"));
    Agrega_SQL(QStringLiteral("    On C.CODIGO_EMPRESA     = M.CODIGO_EMPRESA"));
    Agrega_SQL(QStringLiteral("   And C.CODIGO_MONEDA      = M.CODIGO_MONEDA"));
    // Branch and point are conditions of the join, not of the Where, which would drop the
    // currencies that have no drawer yet.
    Agrega_SQL(QStringLiteral("   And C.CODIGO_SUCURSAL    = ") + def_.sucursal());
    Agrega_SQL(QStringLiteral("   And C.CODIGO_PUNTO_VENTA = ") + Convierte_Texto_SQL(CODIGO_PUNTO_VENTA->text().trimmed()));
    Agrega_SQL(QStringLiteral(" Where M.CODIGO_EMPRESA = ") + def_.empresa());
    // The loop depends on this order: currencies with a drawer come first, so con_gaveta is
    // settled before the first one without. A point with a drawer in USD gets no tick on EUR, even
    // if EUR is the base currency.
    if (Abre_Consulta(QStringLiteral(" Order by 1, 2"))) {
        bool con_gaveta = false;
        for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext()) {
            Agrega_Fila(GAVETA, false);
            const int r = GAVETA->MaxRows();
            const bool tiene = Formatea_Campo(1) == QLatin1String("1");
            con_gaveta = con_gaveta || tiene;
            // A point without drawers is offered one in the company's base currency.
            const bool base = !con_gaveta && !moneda_base.isEmpty() && Codigo_Item(Formatea_Campo(2)) == moneda_base;
            GAVETA->Asigna_Valor_Casilla(1, r, tiene || base ? 1 : 0);
            GAVETA->Asigna_Texto(2, r, Formatea_Campo(2));
            // A base currency that is only proposed is ticked with its description and amount
            // empty, so Valida_Gavetas asks for them unless the user unticks it.
            if (tiene) {
                Muestra_Codigo_Celda(GAVETA, Formatea_Campo(3), 3, r);
                Muestra_Codigo_Celda(GAVETA, Formatea_Campo(4), 4, r);
            }
        }
    }
    // New rows were just added, so the lock for the form's mode is applied again.
    Bloquea_Grid(GAVETA, Modo_Forma_De(forma_) == 2 || Modo_Forma_De(forma_) == 4, QStringLiteral("2,"), QString());
}

bool PuntosVenta::Elimina_Gaveta(bool preguntar)
{
    if (preguntar) {
        if (Muestra_Confirmacion(QStringLiteral("Está seguro de eliminar las gavetas del punto de venta?"), false) != Boton_Si)
            return false;
        // Focus leaves the frame before it is hidden, as Qt would otherwise pass it on to another
        // widget of its own choosing.
        forma_->setFocus();
        frmGAVETA->hide();
        if (def_.acomoda) def_.acomoda();
    }
    // Deletes for the point named on the label, which need not be the grid's active row.
    return Ejecuta_SQL(Sql_Elimina(Convierte_Texto_SQL(CODIGO_PUNTO_VENTA->text().trimmed()), true));
}

bool PuntosVenta::Valida_Gavetas()
{
    // Hidden, not merely on another tab: the point keeps no drawer.
    if (frmGAVETA->isHidden()) return true;
    for (int i = 1; i <= GAVETA->MaxRows(); ++i) {
        // An unticked currency is not saved, so its cells may stay empty.
        if (GAVETA->Valor_Casilla(1, i) != 1) continue;
        if (Valida_Celdas(GAVETA, i, QStringLiteral("3,4,"), true, nullptr, 0, true)) {
            // Valida_Celdas was given no tab here, so the right one is brought to the front before
            // the grid takes the focus.
            Muestra_Pestana();
            GAVETA->setFocus();
            return false;
        }
    }
    return true;
}

bool PuntosVenta::Graba_Gaveta()
{
    if (Modo_Forma_De(forma_) == 2) return true;
    // Validation comes first, so a refused row deletes nothing. The stored drawers then go without
    // a question, and the ticked ones are written anew; unticking a currency is thus enough to
    // remove its drawer.
    if (!Valida_Gavetas() || !Elimina_Gaveta(false)) return false;
    // Checked after the deletion on purpose: a point whose frame is hidden ends up with no drawers
    // stored.
    if (frmGAVETA->isHidden()) return true;
    for (int i = 1; i <= GAVETA->MaxRows(); ++i) {
        if (GAVETA->Valor_Casilla(1, i) != 1) continue;
        Agrega_SQL(QStringLiteral("Select ") + def_.familia + QStringLiteral("_Graba_Gaveta(p_codigo_empresa => ")
                   + def_.empresa());
        Agrega_SQL(QStringLiteral("     , p_codigo_sucursal    => ") + def_.sucursal());
        Agrega_SQL(QStringLiteral("     , p_codigo_punto_venta => ") + Convierte_Texto_SQL(CODIGO_PUNTO_VENTA->text().trimmed()));
        // The cell holds code and description together, as in "USD: Dollar"; only the code is
        // sent.
        Agrega_SQL(QStringLiteral("     , p_codigo_moneda      => ") + Convierte_Texto_SQL(Codigo_Item(GAVETA->Celda_Texto(2, i))));
        Agrega_SQL(QStringLiteral("     , p_descripcion_caja   => ") + Convierte_Texto_SQL(Codigo_Celda(GAVETA, 3, i)));
        Agrega_SQL(QStringLiteral("     , p_monto_inicial      => ") + Convierte_Numero_SQL(Extrae_Codigo_Celda(GAVETA, 4, i)));
        // By now the old drawers are deleted and some new ones may be written, so the caller has
        // to roll back when this returns false.
        if (!Ejecuta_SQL(QStringLiteral(");"))) return false;
    }
    return true;
}
