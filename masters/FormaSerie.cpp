/*
 * Edits an invoice series together with its number ranges, as hooks and slots around the catalogue
 * form it derives from. Lee_CORRELATIVO puts the stored ranges into the grid and their states into
 * estados_, where element f - 1 belongs to grid row f; the locks, the save and the deletion decide
 * by that state, so grid and list have to change together. A cell edit marks its row, and
 * Graba_CORRELATIVO writes the marked rows with the grid row number as SECUENCIA. The numbering
 * type decides whether ranges are shown and, under the ticket rules, where each one starts.
 * familia_ names the tables and, for "GN", sends some of the writes through database functions.
 */
#include "masters/FormaSerie.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/forms/Inicio.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// Joins number and date in the one column NUMERO_AUTORIZACION: number 123 granted on 5 January
// 2024 is stored as "123 del: 05/01/2024". Graba_CORRELATIVO writes it and Lee_CORRELATIVO splits
// on it, so a change here leaves the ranges already stored in the former shape.
const QString Separador_Fecha = QStringLiteral(" del: ");
// Text colours of the stored rows: this one for state "A", the next for state "C". Rows in another
// state keep the grid's own colour.
const QColor Color_En_Uso(0, 0, 255);
const QColor Color_Cerrado(192, 192, 192);
// Columns of the ranges grid.
enum { Col_Inicial = 1, Col_Final, Col_Actual, Col_Alerta, Col_Autorizacion, Col_Fecha, Col_Ingreso, Col_Usuario, Col_Graba };

// A date between the grid's order and the stored day-first order: with a month-first format the
// first two parts trade places (the same swap goes both ways).
QString Cambia_Orden_Fecha(const QString& fecha)
{
    // The cuts below count on two-digit parts and a four-digit year, so a shorter text comes back
    // as it is. With a month-first format "03/25/2024" becomes "25/" + "03/" + "2024".
    if (Formato_Fecha.startsWith(QLatin1Char('D'), Qt::CaseInsensitive) || fecha.size() < 10) return fecha;
    return fecha.mid(3, 3) + fecha.left(3) + fecha.mid(6, 4);
}

// Goes by the first letter of the combo's text, so no other type may be given a text that begins
// with T.
bool Es_Ticket(const QComboBox* tipo) { return tipo->currentText().startsWith(QLatin1Char('T')); }

}  // namespace

FormaSerie::FormaSerie(const QString& nombre, const QString& titulo, const QString& familia, QWidget* parent)
    : FormaCatalogo(nombre, titulo, parent), familia_(familia)
{
}

FormaSerie::~FormaSerie() = default;

QBoxLayout* FormaSerie::Agrega_Campos_Serie()
{
    // Creates the key box that Llave reads; until this method has run, no statement about the
    // series can be built.
    CODIGO_SERIE = Agrega_Clave(QStringLiteral("CODIGO_SERIE"), QStringLiteral("Serie :"), 3);
    DESCRIPCION_SERIE = Agrega_Multilinea(QStringLiteral("DESCRIPCION_SERIE"), QStringLiteral("Descripción :"), 80, true);
    auto [izquierda, derecha] = Agrega_Fila_Doble();
    Campos_En(izquierda);
    // The letter before the colon is the type's code: Es_Ticket, TIPO_CORRELATIVO_Click and
    // Registros_ItemClick all go by it, so the texts may be reworded but not their first letters.
    TIPO_CORRELATIVO = Agrega_Combo(
        QStringLiteral("TIPO_CORRELATIVO"), QStringLiteral("Tipo :"),
        {QStringLiteral("A: Automático"), QStringLiteral("T: Automático - Ticket"), QStringLiteral("M: Manual")}, true);
    // The right column is still the target on return, so a field the derived form adds next lands
    // there until Agrega_Correlativos resets the target.
    Campos_En(derecha);
    // Connected once the combo is filled: the handler works on the grid and its frame, which stay
    // null until Agrega_Correlativos has run.
    connect(TIPO_CORRELATIVO, &QComboBox::currentIndexChanged, this, [this] { TIPO_CORRELATIVO_Click(); });
    return derecha;
}

void FormaSerie::Agrega_Correlativos()
{
    Campos_En(nullptr);
    frmCORRELATIVO = new QGroupBox(QStringLiteral("Correlativos "), Mantenimiento);
    frmCORRELATIVO->setObjectName(QStringLiteral("frmCORRELATIVO"));
    auto* capa = new QVBoxLayout(frmCORRELATIVO);
    CORRELATIVO = new Grid(frmCORRELATIVO);
    CORRELATIVO->setObjectName(QStringLiteral("CORRELATIVO"));
    CORRELATIVO->setAccessibleName(QStringLiteral("Correlativos"));
    CORRELATIVO->setMinimumHeight(Pixeles(1800));
    capa->addWidget(CORRELATIVO);
    Agrega_Detalle(frmCORRELATIVO, true);
    auto* tip = Nueva_Imagen_Tip(frmCORRELATIVO, 0, QStringLiteral("Alerta: Cantidad de avisos antes de vencimiento de rango"));
    tip->move(Pixeles(1200), 0);
    Agrega_Nota(QStringLiteral("** Linea en blanco no es almacenada ** Shift+Del = Elimina línea"));

    // A changed cell marks its row for the save. The mark column is left out, or writing the mark
    // would count as a change in its turn.
    connect(CORRELATIVO, &Grid::Cambio, this, [this](int col, int fila) {
        if (col != Col_Graba) CORRELATIVO->Asigna_Texto(Col_Graba, fila, QStringLiteral("*"));
    });
    // Entering the grid starts at its first cell, except during a save: there Graba_CORRELATIVO
    // gives the grid the focus to show a cell it refused, and this jump would take the user away
    // from it.
    connect(CORRELATIVO, &Grid::Recibe_Foco, this, [this] {
        if (!grabando_) Activa_Celda(CORRELATIVO, 1, 1);
    });
    connect(CORRELATIVO, &Grid::Avanza_Fin, this, [this] { Avanza_Fin(); });
    connect(CORRELATIVO, &Grid::Tecla_Abajo, this, [this](int& tecla, int& shift) {
        if (Modo_Forma == 4 || CORRELATIVO->MaxRows() == 0) return;
        // Taken before the removal, which may leave another row active; the state to drop is that
        // of the row the key was pressed on.
        const int fila = CORRELATIVO->ActiveRow();
        if (Quita_Linea_Grid(CORRELATIVO, tecla, shift, [this] { return Del_DET(); })) {
            // The rows below move up and the grid is one row shorter.
            CORRELATIVO->Asigna_MaxRows(CORRELATIVO->MaxRows() - 1);
            // Dropping the same position keeps the states beside their rows: with states P, A, C,
            // removing row 1 leaves A, C for the rows now numbered 1 and 2. A new row has no state
            // to drop.
            if (fila >= 1 && fila <= static_cast<int>(estados_.size())) estados_.erase(estados_.begin() + (fila - 1));
        }
    });
}

// Runs when the user moves on past the end of the grid, and adds a row there when adding or
// modifying a series.
void FormaSerie::Avanza_Fin()
{
    if (Modo_Forma != 1 && Modo_Forma != 3) return;
    if (!Reglas_Ticket || !Es_Ticket(TIPO_CORRELATIVO)) {
        Mueve_Ultima_Fila(CORRELATIVO, 1, true);
        return;
    }
    // A new ticket range begins right after the previous one.
    const qlonglong final = CORRELATIVO->Celda_Texto(Col_Final, CORRELATIVO->MaxRows()).remove(QLatin1Char(',')).trimmed().toLongLong();
    // An end that is blank, zero or not a number gives 0 here, and no row is added, as the next
    // start could not be worked out. An end of "1,500" loses its comma and the new row starts at
    // 1501.
    if (final <= 0) return;
    Mueve_Ultima_Fila(CORRELATIVO, 1, true);
    CORRELATIVO->Asigna_Texto(Col_Inicial, CORRELATIVO->MaxRows(), QString::number(final + 1));
}

// Gives an empty text for a row that was never stored. It matches neither "A" nor "C", so a new
// row gets no state lock and is saved as 'P'.
QString FormaSerie::Estado_Fila(int fila) const
{
    return fila >= 1 && fila <= static_cast<int>(estados_.size()) ? estados_[static_cast<size_t>(fila - 1)] : QString();
}

// Begins with a blank and ends open, so that callers can put it after a table name and add a
// condition on SECUENCIA. It reads the code box at the time of the call, so the box must already
// hold the series meant.
QString FormaSerie::Llave() const
{
    return QStringLiteral(" Where CODIGO_EMPRESA  = ") + Literal_Empresa() + QStringLiteral("   And CODIGO_SUCURSAL = ")
           + Literal_Sucursal() + QStringLiteral("   And CODIGO_SERIE    = ") + Convierte_Texto_SQL(CODIGO_SERIE->text().trimmed());
}

// The central ranges are the database's: its procedures delete them (all of the series, or range
// p_secuencia with the later ones closing the gap). The store's are written directly.
bool FormaSerie::Elimina_Rangos(int secuencia)
{
    const QString rangos = familia_ + QStringLiteral("_SERIE_CORRELATIVO");
    if (familia_ == QLatin1String("GN"))
        return Ejecuta_SQL(QStringLiteral("Select GN_Elimina_Rangos(") + Literal_Empresa() + QStringLiteral(", ") + Literal_Sucursal()
                           + QStringLiteral(", ") + Convierte_Texto_SQL(CODIGO_SERIE->text().trimmed())
                           + (secuencia > 0 ? QStringLiteral(", ") + QString::number(secuencia) : QString()) + QLatin1Char(')'));
    // Without a range number one statement is enough, since no later range is left to renumber.
    if (secuencia <= 0) return Ejecuta_SQL(QStringLiteral("Delete From ") + rangos + Llave());
    Agrega_SQL(QStringLiteral("Delete From ") + rangos);
    Agrega_SQL(Llave());
    if (!Ejecuta_SQL(QStringLiteral("   And SECUENCIA       = ") + QString::number(secuencia))) return false;
    // Deleting range 2 of 4 turns 3 and 4 into 2 and 3, the same move the grid rows make. The
    // deletion and this renumbering are two statements, so the caller has to hold them in one
    // transaction, as Del_DET does.
    Agrega_SQL(QStringLiteral("Update ") + rangos);
    Agrega_SQL(QStringLiteral("   Set SECUENCIA = SECUENCIA - 1"));
    Agrega_SQL(Llave());
    return Ejecuta_SQL(QStringLiteral("   And SECUENCIA       > ") + QString::number(secuencia));
}

// ---------------------------------------------------------------------------------------------
// The catalogue's hooks

QString FormaSerie::Cond_seleccion()
{
    // The branch is added with " And", so this relies on the base class giving a condition to add
    // it to.
    return FormaCatalogo::Cond_seleccion() + QStringLiteral(" And CODIGO_SUCURSAL = ") + Literal_Sucursal();
}

// The order of these columns is a contract with Registros_ItemClick, which takes code, description
// and type from cells 1, 2 and 3. Columns a derived form adds have to come after them.
void FormaSerie::Define_Columnas_Serie()
{
    Tabla_Forma = familia_ + QStringLiteral("_SERIE");
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    Define_Columna(QStringLiteral("CODIGO_SERIE"), QStringLiteral("Código"), 705, 0, c, 5, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_SERIE"), QStringLiteral("Descripción"), 3360, 0, c, 80, 0);
    // Each text begins with the type's stored letter, as Registros_ItemClick picks the combo entry
    // from the first character: "T: Auto-Ticket" gives "T", though the combo words that entry
    // differently.
    Define_Columna(QStringLiteral("Case TIPO_CORRELATIVO When 'A' Then 'A: Automático' When 'T' Then 'T: Auto-Ticket' "
                                  "Else 'M: Manual' End"),
                   QStringLiteral("Tipo"), 1440, 0, c, 13, 0);
}

// Goes from the general to the particular: first the locks of the mode, then the ticket column,
// then the rows by state, so that the narrower locks have the last word.
void FormaSerie::Habilita_Detalle()
{
    Habilita_Detalle_Grid(CORRELATIVO);
    // The creation columns and the change mark are never typed into; the last number used only
    // where the form allows it.
    Bloquea_Grid(CORRELATIVO, Modo_Forma == 2 || Modo_Forma == 4,
                 Ultimo_Editable() ? QStringLiteral("7,8,9,") : QStringLiteral("3,7,8,9,"), QString());
    // The first number of a ticket range is worked out by Avanza_Fin or TIPO_CORRELATIVO_Click and
    // not typed, so its column is locked.
    if (Reglas_Ticket && Es_Ticket(TIPO_CORRELATIVO)) CORRELATIVO->Bloquea(Bloque{Col_Inicial, 1, Col_Inicial, -1}, true);
    Bloquea_Filas(0);
}

void FormaSerie::Limpiar()
{
    CODIGO_SERIE->clear();
    DESCRIPCION_SERIE->clear();
    // Goes back to the automatic type. If the index changes, TIPO_CORRELATIVO_Click runs as well
    // and, when adding or modifying, shows the grid again after a manual series.
    TIPO_CORRELATIVO->setCurrentIndex(0);
    Limpia_Grid(CORRELATIVO);
    // States left behind would be taken for those of the new rows typed at the same positions,
    // locking them or asking before their removal.
    estados_.clear();
}

void FormaSerie::Registros_ItemClick(ItemLista* item)
{
    // A null item while the list has rows leaves the form as it stands. With an empty list the
    // form is cleared first, so that Lee_CORRELATIVO looks up an empty code and not that of the
    // series last shown.
    if (Registros->Total_Filas() == 0 || !item) {
        if (Registros->Total_Filas() == 0) {
            Limpiar();
            Lee_CORRELATIVO();
        }
        return;
    }
    // Code and type are set before the ranges are read: Lee_CORRELATIVO builds its condition from
    // the code box and decides about the blank last row from the type.
    CODIGO_SERIE->setText(ListaRegistros::Celda(item, 1));
    DESCRIPCION_SERIE->setPlainText(ListaRegistros::Celda(item, 2));
    Selecciona_Combo(TIPO_CORRELATIVO, ListaRegistros::Celda(item, 3).left(1), true);
    Muestra_Campos_Propios(item);
    Lee_CORRELATIVO();
}

bool FormaSerie::Valida_Campos()
{
    // Closes a cell still being edited, so that its text is in the grid before the save reads the
    // rows.
    CORRELATIVO->Termina_Edicion();
    // Only a new code is put in upper case. For a stored series the code is the key, and another
    // case could name a different row.
    if (Modo_Forma == 1) CODIGO_SERIE->setText(CODIGO_SERIE->text().toUpper());
    return FormaCatalogo::Valida_Campos();
}

// The order follows the dependence of the ranges on their series: in delete mode they go before
// it, otherwise they are written after it. The first step that fails stops the others, and false
// tells the caller that the save failed.
bool FormaSerie::Graba()
{
    const QString parametros = Parametros_ABC();
    // Keeps the grid's focus handler from moving the active cell while a refused row is being
    // shown; it is cleared again whatever the result.
    grabando_ = true;
    // The caller's transaction holds the series and its ranges together.
    const bool ok = Elimina_CORRELATIVO() && Ejecuta_ABC(Modo_Forma, Tabla_Forma, parametros) && Graba_CORRELATIVO();
    grabando_ = false;
    return ok;
}

// Reading again gives the ranges just saved their states, so that from here on they are treated as
// stored rows: locked by state and deleted only after asking.
void FormaSerie::Despues_Grabar() { Lee_CORRELATIVO(); }

void FormaSerie::Form_Resize()
{
    Coloca_Barra(Opciones, this);
    Ajusta_Proporcion(this, QStringLiteral("H"));
}

void FormaSerie::Form_Unload()
{
    Guarda_Posicion(this);
    // The name must stay the one Define_Grid passes to Configura_Grid, as it ties the widths to
    // this grid.
    Guarda_Anchos_Grid(CORRELATIVO, objectName() + QStringLiteral("-CORRELATIVO"), true);
    Guarda_Columnas(this, Registros);
}

// ---------------------------------------------------------------------------------------------
// Type

void FormaSerie::TIPO_CORRELATIVO_Click()
{
    // In the other modes the combo changes because a series is being shown, and that must neither
    // ask nor delete anything.
    if (Modo_Forma != 1 && Modo_Forma != 3) return;
    auto muestra = [this](bool visible) {
        frmCORRELATIVO->setVisible(visible);
        CORRELATIVO->setVisible(visible);
    };
    // Lifts the lock a ticket type may have left on the first column, so that a change from ticket
    // to automatic lets the user type the start of a range.
    CORRELATIVO->Bloquea(Bloque{Col_Inicial, 1, Col_Inicial, -1}, false);
    // The line above also frees the first cell of ranges in use or closed, so their locks are put
    // back at once.
    Bloquea_Filas(0);
    if (!TIPO_CORRELATIVO->currentText().startsWith(QLatin1Char('M'))) {
        if (Reglas_Ticket && Es_Ticket(TIPO_CORRELATIVO)) {
            CORRELATIVO->Bloquea(Bloque{Col_Inicial, 1, Col_Inicial, -1}, true);
            // Ranges already stored stay; a series without them starts at number 1.
            if (estados_.empty()) {
                // Going through zero rows drops whatever was typed, and one blank row comes back
                // to take the first number.
                CORRELATIVO->Asigna_MaxRows(0);
                CORRELATIVO->Asigna_MaxRows(1);
                CORRELATIVO->Asigna_Texto(Col_Inicial, 1, QStringLiteral("1"));
            }
        }
        muestra(true);
        return;
    }
    // Choosing the entry again runs this method once more for type A, which deletes nothing and
    // shows the frame.
    auto vuelve_a_automatico = [this] { Selecciona_Combo(TIPO_CORRELATIVO, QStringLiteral("A"), true); };
    const QString rangos = familia_ + QStringLiteral("_SERIE_CORRELATIVO");
    // Asks only when ranges are stored; rows typed but never saved are dropped without a question.
    if (Obtiene_Valor(QStringLiteral("Select 1 From ") + rangos + Llave()) == QLatin1String("1")) {
        if (Muestra_Confirmacion(QStringLiteral("Se detectó que existe definición de rangos de correlativos, está seguro de cambiar "
                                                "el tipo de correlativo ? SE ELIMINARA LA DEFINICION DE CORRELATIVOS!!."),
                                 false)
            != Boton_Si) {
            vuelve_a_automatico();
            return;
        }
        if (!Elimina_Rangos(0)) {
            vuelve_a_automatico();
            return;
        }
    }
    // Rows and states go together. The blank row that stays in the hidden grid does no harm, as
    // Graba_CORRELATIVO skips it.
    Limpia_Grid(CORRELATIVO);
    estados_.clear();
    muestra(false);
}

// ---------------------------------------------------------------------------------------------
// Ranges

void FormaSerie::Define_Grid()
{
    const QString n = QStringLiteral("N"), t = QStringLiteral("T"), f = QStringLiteral("F"), ocho = QStringLiteral("8"),
                  diez = QStringLiteral("10"), cero = QStringLiteral("0");
    // The columns are numbered by the order of these calls, starting again from zero, so the nine
    // definitions must follow the enum from Col_Inicial to Col_Graba. The lists in
    // Habilita_Detalle and Graba_CORRELATIVO ("7,8,9,", "1,2,4,5,6,") name columns by the same
    // numbers.
    Total_Columnas_Grid = 0;
    for (const char* titulo : {"Inicial", "Final  ", "Ult. Corr", "Alerta "})
        Define_Columna_Grid(QLatin1String(titulo), ocho, false, n, false, diez, cero, false, false, {}, {}, false, false, 0, false);
    Define_Columna_Grid(QStringLiteral("Autorización"), QStringLiteral("20"), false, t, false, QStringLiteral("20"), cero, false,
                        false, {}, {}, false, false, 0, false);
    Define_Columna_Grid(QStringLiteral("F.Autoriza"), diez, false, f, false, diez, cero, false, false, {}, {}, false, false, 0, false);
    Define_Columna_Grid(QStringLiteral("F.Ingreso"), diez, false, f, false, diez, cero, false, true, {}, {}, false, false, 0, false);
    Define_Columna_Grid(QStringLiteral("U.Ingreso"), QStringLiteral("15"), false, t, false, QStringLiteral("15"), cero, false, true,
                        {}, {}, false, false, 0, false);
    Define_Columna_Grid(QStringLiteral("GRABA"), QStringLiteral("1"), false, t, false, QStringLiteral("1"), cero, true, true, {}, {},
                        false, false, 0, false);
    const bool sin_borde = false, normal = false, reemplaza = true, con_tab = true, encabezados_fila = true, al_frente = true,
               flechas_salen = true;
    Configura_Grid(CORRELATIVO, objectName() + QStringLiteral("-CORRELATIVO"), sin_borde, normal, reemplaza, con_tab,
                   encabezados_fila, al_frente, flechas_salen, 0);
    // An authorisation date is taken only as typed in full; a short one stays for the save to refuse.
    CORRELATIVO->Cambia_Formato(Bloque::Columna(Col_Fecha), [](Formato_Celda& formato) { formato.solo_completa = true; });
    CORRELATIVO->Asigna_Ancho_Columna(0, 2);
}

void FormaSerie::Lee_CORRELATIVO()
{
    // Empties the grid by way of zero rows, then leaves the one blank row that the first range
    // fills.
    CORRELATIVO->Asigna_MaxRows(0);
    CORRELATIVO->Asigna_MaxRows(1);
    estados_.clear();
    // The order of this list is fixed by the loop below, which reads the values by position: 0 to
    // 3 are the number columns, 4 the authorisation, 5 and 6 the creation data, 7 the state.
    Agrega_SQL(QStringLiteral("Select NUMERO_INI"));
    Agrega_SQL(QStringLiteral("     , NUMERO_FIN"));
    Agrega_SQL(QStringLiteral("     , NUMERO_ACT"));
    Agrega_SQL(QStringLiteral("     , AVISO_CANT_FALTA"));
    Agrega_SQL(QStringLiteral("     , NUMERO_AUTORIZACION"));
    Agrega_SQL(QStringLiteral("     , FECHA_CREACION"));
    Agrega_SQL(QStringLiteral("     , USUARIO_CREACION"));
    Agrega_SQL(QStringLiteral("     , ESTADO_CORRELATIVO "));
    Agrega_SQL(QStringLiteral("  From ") + familia_ + QStringLiteral("_SERIE_CORRELATIVO"));
    Agrega_SQL(Llave());
    // The grid row is the range's SECUENCIA.
    const QList<QStringList> rangos = Lee_Filas(QStringLiteral(" Order by SECUENCIA"));
    for (const QStringList& rango : rangos) {
        // The last row is the blank one; each range fills it and Agrega_Fila then adds the next.
        // This is how one blank row remains at the end.
        const int fila = CORRELATIVO->MaxRows();
        // Grid columns count from 1 and the values from 0: Col_Actual, 3, takes value 2,
        // NUMERO_ACT.
        for (int c = Col_Inicial; c <= Col_Alerta; ++c) CORRELATIVO->Asigna_Texto(c, fila, rango.at(c - 1));
        const QString texto = rango.at(4);
        // Looks for the short " del", which finds texts with and without the colon. Without it the
        // whole text is the number and the date stays empty.
        const int del = static_cast<int>(texto.indexOf(QLatin1String(" del")));
        CORRELATIVO->Asigna_Texto(Col_Autorizacion, fila, (del >= 0 ? texto.left(del) : texto).trimmed());
        QString fecha;
        // "123 del: 05/01/2024" is cut after the full separator. In "123 del 05-01-2024" there is
        // no colon, so the cut falls five characters after the start of " del", past the blank
        // that follows it.
        if (const int dos_puntos = static_cast<int>(texto.indexOf(Separador_Fecha)); dos_puntos >= 0)
            fecha = texto.mid(dos_puntos + Separador_Fecha.size());
        else if (del >= 0)
            fecha = texto.mid(del + 5);
        // Dashes become slashes, then the stored day-first date takes the grid's order:
        // "05-01-2024" is shown as "01/05/2024" under a month-first format.
        CORRELATIVO->Asigna_Texto(Col_Fecha, fila, Cambia_Orden_Fecha(fecha.trimmed().replace(QLatin1Char('-'), QLatin1Char('/'))));
        CORRELATIVO->Asigna_Texto(Col_Ingreso, fila, rango.at(5).left(10));
        CORRELATIVO->Asigna_Texto(Col_Usuario, fila, rango.at(6));
        const QString estado = rango.at(7).trimmed();
        // Has to come before Bloquea_Filas, which finds this row's state through the list;
        // otherwise the row would pass for a new one and stay open.
        estados_.push_back(estado);
        const Bloque celdas{Col_Inicial, fila, Col_Usuario, fila};
        if (estado == QLatin1String("A")) CORRELATIVO->Asigna_Color_Texto(celdas, Color_En_Uso);
        else if (estado == QLatin1String("C")) CORRELATIVO->Asigna_Color_Texto(celdas, Color_Cerrado);
        Bloquea_Filas(fila);
        Agrega_Fila(CORRELATIVO, true);
    }
    // A ticket series gets its next range only from the one before it.
    if (Reglas_Ticket && !rangos.isEmpty() && Es_Ticket(TIPO_CORRELATIVO))
        CORRELATIVO->Asigna_MaxRows(CORRELATIVO->MaxRows() - 1);
    CORRELATIVO->Asigna_Col(1);
    CORRELATIVO->Asigna_Row(CORRELATIVO->MaxRows());
    CORRELATIVO->Action(0);
}

void FormaSerie::Bloquea_Filas(int fila)
{
    // For all rows the count comes from estados_ and not from the grid, so new rows are passed
    // over and an empty list locks nothing.
    const int desde = fila > 0 ? fila : 1, hasta = fila > 0 ? fila : static_cast<int>(estados_.size());
    for (int f = desde; f <= hasta; ++f) {
        const QString estado = Estado_Fila(f);
        if (estado == QLatin1String("A")) {
            // The two blocks leave out columns 3 and 4, the last number used and the alert. This
            // method only adds locks, so whoever unlocks a column has to call it afterwards.
            CORRELATIVO->Bloquea(Bloque{Col_Inicial, f, Col_Final, f}, true);
            CORRELATIVO->Bloquea(Bloque{Col_Autorizacion, f, Col_Graba, f}, true);
        } else if (estado == QLatin1String("C")) {
            CORRELATIVO->Bloquea(Bloque::Fila(f), true);
        }
    }
}

bool FormaSerie::Elimina_CORRELATIVO()
{
    if (Modo_Forma != 2) return true;
    return Elimina_Rangos(0);
}

bool FormaSerie::Graba_CORRELATIVO()
{
    if (Modo_Forma == 2) return true;
    const QString tabla = familia_ + QStringLiteral("_SERIE_CORRELATIVO");
    const QString serie = Convierte_Texto_SQL(CODIGO_SERIE->text().trimmed());
    // The row number is the SECUENCIA sent to the database, which is why a deletion moves the
    // rows, the states and the stored numbers alike.
    for (int i = 1; i <= CORRELATIVO->MaxRows(); ++i) {
        if (Es_Fila_Vacia(CORRELATIVO, i, true, 0, 0)) continue;
        // A true result means that a cell was refused. The check comes before the test of the
        // mark, so unchanged rows are checked too; column 3 is not in the list, as a range may
        // have no last number yet.
        if (Valida_Celdas(CORRELATIVO, i, QStringLiteral("1,2,4,5,6,"), true, nullptr, 0, true)) return false;
        // A row without the mark was not edited and is left as stored.
        if (CORRELATIVO->Celda_Texto(Col_Graba, i) != QLatin1String("*")) continue;
        // Shows the refused cell and gives false, so that "return falla(...)" both places the user
        // and stops the save.
        auto falla = [this, i](int col) {
            CORRELATIVO->setFocus();
            Activa_Celda(CORRELATIVO, i, col);
            return false;
        };
        const QString fecha = CORRELATIVO->Celda_Texto(Col_Fecha, i).trimmed();
        // A date the grid could not read is kept as typed, ten characters or not.
        if (fecha.size() != 10 || !Lee_Fecha_Celda(fecha, Formato_Fecha.startsWith(QLatin1Char('D'), Qt::CaseInsensitive)).isValid()) {
            Muestra_Error(QStringLiteral("Ingrese correctamente la fecha de autorización"));
            return falla(Col_Fecha);
        }
        const QString numero = CORRELATIVO->Celda_Texto(Col_Autorizacion, i).trimmed();
        // The date is stored day-first whatever the grid shows: under a month-first format
        // "01/05/2024" with number 123 gives "123 del: 05/01/2024".
        const QString autorizacion = numero + Separador_Fecha + Cambia_Orden_Fecha(fecha);
        QString actual = CORRELATIVO->Celda_Texto(Col_Actual, i).trimmed();
        bool es_numero = false;
        // Blank, zero and text that is not a number are sent alike, as an empty last number.
        if (actual.toDouble(&es_numero) == 0 || !es_numero) actual.clear();
        const QString secuencia = QString::number(i);
        const QString estado = Estado_Fila(i);
        if (estado == QLatin1String("A") && familia_ == QLatin1String("GN")) {
            // A range in use changes only its last number, alert and authorisation, through the database.
            if (!Ejecuta_SQL(QStringLiteral("Select GN_Graba_Rango_En_Uso(") + Literal_Empresa() + QStringLiteral(", ")
                             + Literal_Sucursal() + QStringLiteral(", ") + serie + QStringLiteral(", ") + secuencia
                             + QStringLiteral(", ") + Convierte_Numero_SQL(actual) + QStringLiteral(", ")
                             + Convierte_Numero_SQL(CORRELATIVO->Celda_Texto(Col_Alerta, i).trimmed()) + QStringLiteral(", ")
                             + Convierte_Texto_SQL(autorizacion) + QLatin1Char(')')))
                return falla(1);
            // Both branches for a range in use end here or below with continue, so such a range
            // never goes through the duplicate check or the general save procedure.
            continue;
        }
        // In the store the same three values are written directly. The limits of the range are
        // left out of the statement, in line with their locked cells.
        if (estado == QLatin1String("A")) {
            Agrega_SQL(QStringLiteral("Update ") + tabla);
            Agrega_SQL(QStringLiteral("   Set NUMERO_ACT          = ") + Convierte_Numero_SQL(actual));
            Agrega_SQL(QStringLiteral("     , AVISO_CANT_FALTA    = ")
                       + Convierte_Numero_SQL(CORRELATIVO->Celda_Texto(Col_Alerta, i).trimmed()));
            Agrega_SQL(QStringLiteral("     , NUMERO_AUTORIZACION = ") + Convierte_Texto_SQL(autorizacion));
            Agrega_SQL(Llave());
            if (!Ejecuta_SQL(QStringLiteral("   And SECUENCIA       = ") + secuencia)) return falla(1);
            continue;
        }
        // Another range (of any company, branch or series) granted under the same number.
        Agrega_SQL(QStringLiteral("Select 1"));
        Agrega_SQL(QStringLiteral("  From ") + tabla);
        // The column holds number and date together, so a database function takes the number out
        // of it; for familia_ "PV" it is pv_numero_autorizacion. The date plays no part in the
        // comparison.
        Agrega_SQL(QStringLiteral(" Where ") + familia_.toLower() + QStringLiteral("_numero_autorizacion(NUMERO_AUTORIZACION) = ")
                   + Convierte_Texto_SQL(numero));
        // A row counts if it differs in at least one of the four key parts. Without this a stored
        // range saved again would find itself and be refused.
        Agrega_SQL(QStringLiteral("   And (  CODIGO_EMPRESA  <> ") + Literal_Empresa());
        Agrega_SQL(QStringLiteral("       Or CODIGO_SUCURSAL <> ") + Literal_Sucursal());
        Agrega_SQL(QStringLiteral("       Or CODIGO_SERIE    <> ") + serie);
        Agrega_SQL(QStringLiteral("       Or SECUENCIA       <> ") + secuencia);
        if (Existen_Registros(QStringLiteral("       )"))) {
            Muestra_Error(QStringLiteral("Se detectó que la autorización: ") + numero
                          + QStringLiteral(", está regitrada en otra secuencia de correlativos. NO ES POSIBLE REGISTRAR LA "
                                           "INFORMACION."));
            return falla(1);
        }
        auto numero_celda = [this, i](int col) { return Convierte_Numero_SQL(CORRELATIVO->Celda_Texto(col, i).trimmed()); };
        Agrega_SQL(QStringLiteral("Select abc_") + tabla + QLatin1Char('('));
        Agrega_SQL(QStringLiteral("     p_modo_abc            => ") + QString::number(Modo_Forma));
        Agrega_SQL(QStringLiteral("   , p_codigo_empresa      => ") + Literal_Empresa());
        Agrega_SQL(QStringLiteral("   , p_codigo_sucursal     => ") + Literal_Sucursal());
        Agrega_SQL(QStringLiteral("   , p_codigo_serie        => ") + serie);
        Agrega_SQL(QStringLiteral("   , p_secuencia           => ") + secuencia);
        Agrega_SQL(QStringLiteral("   , p_numero_ini          => ") + numero_celda(Col_Inicial));
        Agrega_SQL(QStringLiteral("   , p_numero_fin          => ") + numero_celda(Col_Final));
        Agrega_SQL(QStringLiteral("   , p_numero_act          => ") + Convierte_Numero_SQL(actual));
        Agrega_SQL(QStringLiteral("   , p_aviso_cant_falta    => ") + numero_celda(Col_Alerta));
        Agrega_SQL(QStringLiteral("   , p_numero_autorizacion => ") + Convierte_Texto_SQL(autorizacion));
        // A closed range stays closed and anything else is sent as pending; state "A" cannot
        // arrive here, as it was handled above.
        Agrega_SQL(QStringLiteral("   , p_estado_correlativo  => ")
                   + (estado == QLatin1String("C") ? QStringLiteral("'C'") : QStringLiteral("'P'")));
        if (!Ejecuta_SQL(QStringLiteral(")"))) return falla(1);
    }
    return true;
}

// Called by Quita_Linea_Grid to ask whether the row may go: true lets the grid remove it, false
// leaves it. The database is renumbered here; the grid and estados_ follow in the key handler, and
// only after true.
bool FormaSerie::Del_DET()
{
    const int fila = CORRELATIVO->ActiveRow();
    // A row never stored leaves without asking.
    if (fila > static_cast<int>(estados_.size())) return true;
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de eliminar la secuencia : ") + QString::number(fila) + QLatin1Char('?'),
                             false)
        != Boton_Si)
        return false;
    // The range goes and the later ones close the gap together, or nothing changes.
    Transaccion transaccion;
    if (!transaccion.Abierta()) return false;
    if (!Elimina_Rangos(fila)) return false;
    return transaccion.Confirma();
}
