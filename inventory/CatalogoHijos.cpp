/*
 * Edits one header record together with a grid of its child rows, on top of FormaCatalogo. A
 * derived form names the child table through Tabla_Hijos and fills in Define_Grid,
 * Lee_Detalle_Hijos and Graba_Hijos, which lean on the shared helpers here. Selecting a record
 * fills the header first and then reads its children, because the query takes the parent key from
 * the code field. Outside delete mode a save checks the non-blank rows, writes the header, then
 * the rows, and reads them back. Grid column 1 holds the child's key throughout.
 */
#include "inventory/CatalogoHijos.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString Nota_Hijos = QStringLiteral("** Linea en blanco no es almacenada ** Shift+Del = Elimina línea");

}  // namespace

// hijos is copied into hijos_, so the caller may pass a temporary.
CatalogoHijos::CatalogoHijos(const QString& nombre, const QString& titulo, const Tabla_Hijos& hijos, QWidget* parent)
    : FormaCatalogo(nombre, titulo, parent), hijos_(hijos)
{
    // The detail shows the record as stored, not as the list formats it.
    Detalle_Desde_Tabla = true;
}

CatalogoHijos::~CatalogoHijos() = default;

// The code must be the first field added: Clave_Padre and Valida_Campos take Campos().front() to
// be the header's key.
void CatalogoHijos::Agrega_Encabezado(const QString& sufijo)
{
    Agrega_Clave(QStringLiteral("CODIGO_") + sufijo, QStringLiteral("Código :"), 5);
    Agrega_Multilinea(QStringLiteral("DESCRIPCION_") + sufijo, QStringLiteral("Descripción :"), 80, true);
    Agrega_Texto(QStringLiteral("DESCRIPCION_CORTA_") + sufijo, QStringLiteral("Descripción corta :"), 20, false);
    QComboBox* estado = Agrega_Estado(QStringLiteral("ESTADO_") + sufijo, QStringLiteral("Estado :"));
    // Replaces whatever Agrega_Estado offered. The letters before the colon must match those the
    // list's Case expression tests and shows.
    estado->clear();
    estado->addItems({QStringLiteral("A: Activa"), QStringLiteral("I: Inactiva")});
}

// Table and columns all derive from sufijo: MARCA gives table IN_MARCA and columns CODIGO_MARCA,
// DESCRIPCION_MARCA and so on, the same names Agrega_Encabezado gives its fields.
void CatalogoHijos::Define_Columnas_Encabezado(const QString& sufijo, const QString& titulo_descripcion)
{
    Tabla_Forma = QStringLiteral("IN_") + sufijo;
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    Define_Columna(QStringLiteral("CODIGO_") + sufijo, QStringLiteral("Código"), 705, 0, c, 5, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_") + sufijo, titulo_descripcion, 3360, 0, c, 80, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_CORTA_") + sufijo, QStringLiteral("Descripción corta"), 1440, 0, c, 20, 0);
    // Only 'A' reads as active; any other value, null included, falls to the Else and shows as
    // inactive.
    Define_Columna(QStringLiteral("Case ESTADO_") + sufijo + QStringLiteral(" When 'A' Then 'A: Activa' Else 'I: Inactiva' End"),
                   QStringLiteral("Estado"), 1000, 0, c, 20, 0);
    Orden_Lista = QStringLiteral("1");
}

void CatalogoHijos::Crea_Detalle(const QString& nombre_grid, const QString& nombre_marco, const QString& titulo_marco,
                                 int alto_minimo)
{
    Marco_Detalle = new QGroupBox(titulo_marco, Mantenimiento);
    Marco_Detalle->setObjectName(nombre_marco);
    auto* capa = new QVBoxLayout(Marco_Detalle);
    Detalle = new Grid(Marco_Detalle);
    Detalle->setObjectName(nombre_grid);
    // The accessible name drops the blanks that the caption may carry only to make room for the
    // icon.
    Detalle->setAccessibleName(titulo_marco.trimmed());
    Detalle->setMinimumHeight(Pixeles(alto_minimo));
    capa->addWidget(Detalle);
    if (titulo_marco.startsWith(QLatin1String("  "))) {
        // The caption's leading blanks leave room for the frame's picture.
        icono_ = new QLabel(Marco_Detalle);
        icono_->setObjectName(QStringLiteral("Icono"));
        icono_->setPixmap(Imagen_Catalogo(QStringLiteral("CUSTOM10")).pixmap(16, 16));
        icono_->setGeometry(Pixeles(120), 0, 16, 16);
    }
    Agrega_Detalle(Marco_Detalle, true);
    Agrega_Nota(Nota_Hijos);

    connect(Detalle, &Grid::Avanza_Fin, this, [this] { Mueve_Ultima_Fila(Detalle, 0, true); });
    connect(Detalle, &Grid::Modo_Edicion, this, [this](int col, int fila, int modo, bool) { Detalle_EditMode(col, fila, modo); });
    // The row goes only if Elimina_Hijo answers true, so a refused question or a failed delete
    // keeps it on screen.
    connect(Detalle, &Grid::Tecla_Abajo, this,
            [this](int& tecla, int& shift) { Quita_Linea_Grid(Detalle, tecla, shift, [this] { return Elimina_Hijo(); }); });
    // The key is passed by reference and changed in place, in the code column alone. Pasted text
    // does not come this way, which is why Valor_Celda capitalises again.
    connect(Detalle, &Grid::Tecla_Presionada, this, [this](int& tecla) {
        if (Detalle->ActiveCol() == 1) Tecla_Mayuscula(tecla);
    });
}

// ---------------------------------------------------------------------------------------------
// The catalogue's hooks

void CatalogoHijos::Define_Sel()
{
    FormaCatalogo::Define_Sel();
    Define_Grid();
}

void CatalogoHijos::Habilita_Detalle() { Habilita_Detalle_Grid(Detalle); }

void CatalogoHijos::Limpiar()
{
    // Header and grid are emptied together, so a cleared header never stands over another record's
    // children.
    FormaCatalogo::Limpiar();
    Limpia_Grid(Detalle);
}

void CatalogoHijos::Registros_ItemClick(ItemLista* item)
{
    // The base call has to come first: Lee_Hijos filters by Literal_Padre, which reads the code
    // field it fills.
    FormaCatalogo::Registros_ItemClick(item);
    Lee_Detalle_Hijos();
}

// Valida_Celdas answers true when a row fails, the opposite of this method, hence the inverted
// return. In delete mode (2) the rows are not checked, as they are about to go.
bool CatalogoHijos::Valida_Campos()
{
    // A cell still being typed into is part of what is saved.
    Detalle->Termina_Edicion();
    // A pasted code is kept in capitals too, as its children name it.
    if (Modo_Forma == 1) {
        if (auto* codigo = qobject_cast<QLineEdit*>(Campos().front().control)) codigo->setText(codigo->text().toUpper());
    }
    if (!FormaCatalogo::Valida_Campos()) return false;
    if (Modo_Forma == 2) return true;
    // Every row is checked before anything is written.
    for (const int fila : Filas_Llenas())
        if (Valida_Celdas(Detalle, fila, Columnas_Requeridas, true, nullptr, 0, true)) return false;
    return true;
}

bool CatalogoHijos::Graba()
{
    // The template's transaction holds the header and its children together.
    if (!Elimina_Hijos() || !FormaCatalogo::Graba()) return false;
    // In delete mode the children have gone before the header and nothing is left to write. In the
    // other modes Elimina_Hijos does nothing, and the rows follow the header they refer to.
    return Modo_Forma == 2 || Graba_Hijos();
}

void CatalogoHijos::Despues_Grabar() { Lee_Detalle_Hijos(); }

void CatalogoHijos::Form_Unload()
{
    Guarda_Anchos_Grid(Detalle, objectName(), true);
    FormaCatalogo::Form_Unload();
}

// ---------------------------------------------------------------------------------------------
// The grid

void CatalogoHijos::Define_Columnas_Texto(const QString& ancho_descripcion, bool con_corta)
{
    // Resets the shared column count, so this must run before any Define_Columna_Lista; called
    // later it would start the count again over the columns already defined.
    Total_Columnas_Grid = 0;
    const QString t = QStringLiteral("T"), cero = QStringLiteral("0");
    Define_Columna_Grid(QStringLiteral("Código"), QStringLiteral("5"), false, t, false, QStringLiteral("5"), cero, false, false,
                        {}, {}, false, false, 0, false);
    Define_Columna_Grid(QStringLiteral("Descripción"), ancho_descripcion, false, t, false, QStringLiteral("80"), cero, false,
                        false, {}, {}, false, false, 0, false);
    if (con_corta)
        Define_Columna_Grid(QStringLiteral("Descripción corta"), QStringLiteral("11.4"), false, t, false, QStringLiteral("20"),
                            cero, false, false, {}, {}, false, false, 0, false);
}

void CatalogoHijos::Define_Columna_Lista(const QString& titulo, const QString& ancho, const QString& largo,
                                         const QString& ancho_combo)
{
    Define_Columna_Grid(titulo, ancho, false, QStringLiteral("C"), false, largo, QStringLiteral("0"), false, false, {},
                        ancho_combo, false, false, 0, false);
}

void CatalogoHijos::Configura_Detalle(bool encabezados_fila)
{
    const bool sin_borde = false, normal = false, reemplaza = true, con_tab = true, al_frente = true, flechas_salen = true;
    Configura_Grid(Detalle, objectName(), sin_borde, normal, reemplaza, con_tab, encabezados_fila, al_frente, flechas_salen, 0);
}

void CatalogoHijos::Asigna_Estados(int columna)
{
    // The item list is shared between combos: it is emptied first, or items left from another
    // column would be offered here too.
    Limpia_Lista_Combo();
    Agrega_Item_Combo(QStringLiteral("A"), QStringLiteral("Activo"));
    Agrega_Item_Combo(QStringLiteral("I"), QStringLiteral("Inactivo"));
    Asigna_Lista_Combo(Detalle, columna, true, 0, false);
}

// Gives an empty string when the first field is not a line edit. The text is trimmed but not
// capitalised here; Valida_Campos does that when a record is added.
QString CatalogoHijos::Clave_Padre() const
{
    const auto* codigo = qobject_cast<const QLineEdit*>(Campos().front().control);
    return codigo ? codigo->text().trimmed() : QString();
}

QString CatalogoHijos::Literal_Padre() const { return Convierte_Texto_SQL(Clave_Padre()); }

// Typing "a1" in column 1 yields "A1", and a list cell showing "A: Activo" yields "A". Other cells
// are returned untouched, blanks included.
QString CatalogoHijos::Valor_Celda(int columna, int fila) const
{
    if (columna == 1) return Codigo_Celda(Detalle, 1, fila).toUpper();
    if (Detalle->Tipo(columna, fila) == Celda_Combo) return Codigo_Celda(Detalle, columna, fila);
    return Detalle->Celda_Texto(columna, fila);
}

// Rows count from 1. The blank row kept at the end for typing is left out, so it is neither
// checked nor saved.
QList<int> CatalogoHijos::Filas_Llenas() const
{
    QList<int> filas;
    for (int fila = 1; fila <= Detalle->MaxRows(); ++fila)
        if (!Es_Fila_Vacia(Detalle, fila, true, 0, 0)) filas << fila;
    return filas;
}

void CatalogoHijos::Lee_Hijos(const QStringList& columnas, const QString& filtro, const QString& orden, bool omite_sin_lista)
{
    // Going through zero rows discards the old contents; the single row then added is the blank
    // one the loop below fills.
    Detalle->Asigna_MaxRows(0);
    Detalle->Asigna_MaxRows(1);
    Agrega_SQL(QStringLiteral("Select ") + columnas.join(QStringLiteral("\n     , ")));
    Agrega_SQL(QStringLiteral("  From ") + hijos_.tabla);
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   And ") + hijos_.columna_padre + QStringLiteral(" = ") + Literal_Padre());
    // filtro is appended to an open Where clause, so it has to start with its own And.
    if (!filtro.isEmpty()) Agrega_SQL(filtro);
    const QList<QStringList> filas = Lee_Filas(QStringLiteral(" Order by ") + orden);
    for (const QStringList& valores : filas) {
        // The last row is always the blank one. Three children shown fill rows 1 to 3 and leave
        // row 4 blank.
        const int fila = Detalle->MaxRows();
        bool ofrecido = true;
        for (int c = 1; c <= valores.size() && ofrecido; ++c) {
            if (Detalle->Tipo(c, fila) != Celda_Combo) continue;
            const QString codigo = valores.at(c - 1).trimmed();
            // Without omite_sin_lista this starts out true, so a child whose code is missing from
            // the list is still shown.
            ofrecido = !omite_sin_lista;
            for (const QString& item : Detalle->Lista_Combo(c, fila)) ofrecido = ofrecido || Codigo_Item(item) == codigo;
        }
        // No row has been added yet, so the next child simply reuses this blank one.
        if (!ofrecido) continue;
        for (int c = 1; c <= valores.size(); ++c) {
            const QString valor = valores.at(c - 1);
            Muestra_Codigo_Celda(Detalle, c == 1 ? valor.trimmed() : valor, c, fila);
        }
        Agrega_Fila(Detalle, true);
    }
    Detalle->Asigna_Col(1);
    Detalle->Asigna_Row(1);
    Detalle->Action(0);
}

// Builds one named-parameter call per row. A columna_padre of CODIGO_MARCA becomes p_codigo_marca,
// and parametros must follow the grid order, since its first name receives column 1.
bool CatalogoHijos::Graba_Por_Fila(const QString& procedimiento, const QStringList& parametros)
{
    for (const int fila : Filas_Llenas()) {
        Agrega_SQL(QStringLiteral("Select ") + procedimiento + QStringLiteral("(p_codigo_empresa => ") + Literal_Empresa());
        Agrega_SQL(QStringLiteral("     , p_") + hijos_.columna_padre.toLower() + QStringLiteral(" => ") + Literal_Padre());
        for (int c = 1; c <= parametros.size(); ++c)
            Agrega_SQL(QStringLiteral("     , ") + parametros.at(c - 1) + QStringLiteral(" => ")
                       + Convierte_Texto_SQL(Valor_Celda(c, fila)));
        // Stops at the first row refused, leaving the cursor there; the false result makes Graba
        // fail as well.
        if (!Ejecuta_SQL(QStringLiteral(");"))) {
            Detalle->setFocus();
            Activa_Celda(Detalle, fila, 1);
            return false;
        }
    }
    return true;
}

bool CatalogoHijos::Elimina_Hijos()
{
    // Outside delete mode there is nothing to remove, and true lets the save go on.
    if (Modo_Forma != 2) return true;
    Agrega_SQL(QStringLiteral("Delete From ") + hijos_.tabla);
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa());
    return Ejecuta_SQL(QStringLiteral("   And ") + hijos_.columna_padre + QStringLiteral(" = ") + Literal_Padre());
}

bool CatalogoHijos::Elimina_Hijo()
{
    const QString codigo = Valor_Celda(1, Detalle->ActiveRow());
    const QString donde = QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa() + QStringLiteral(" And ")
                          + hijos_.columna_padre + QStringLiteral(" = ") + Literal_Padre() + QStringLiteral(" And ")
                          + hijos_.columna_clave + QStringLiteral(" = ") + Convierte_Texto_SQL(codigo);
    // A row typed but never stored needs neither question nor delete; it may just leave the grid.
    if (!Existen_Registros(QStringLiteral("Select 1 From ") + hijos_.tabla + donde)) return true;
    if (Muestra_Confirmacion(hijos_.pregunta + codigo + QLatin1Char('?'), false) == Boton_No) return false;
    // The child goes at once, whatever the header's save does afterwards.
    Agrega_SQL(QStringLiteral("Delete From ") + hijos_.tabla);
    // The same condition served the existence check, so the row deleted is the one asked about.
    return Ejecuta_SQL(donde);
}

void CatalogoHijos::Detalle_EditMode(int col, int fila, int modo)
{
    // A stored key is never retyped in place: the stored child goes, or the new key gets a row of its own.
    if (col != 1 || modo != 1) return;
    // An empty code means the row has no stored key to protect, so it may be typed freely.
    if (Codigo_Celda(Detalle, 1, fila).isEmpty()) return;
    Reabre_Linea_Grid(Detalle, 1, fila, [this] { return Elimina_Hijo(); });
}
