/*
 * Maintains a company's sellers: their own fields, an optional login that brings in the user's
 * name, and two grids that restrict the seller to certain brands and families. The restrictions
 * are rows of GN_VENDEDOR_FAMILIA_MARCA told apart by the type "M" or "F"; Lee_Limitante loads
 * them into a grid and Graba_Limitante writes them back. A save deletes the seller's stored rows
 * and inserts what the grids hold, so the grids must show the current seller before Graba runs.
 * SQL is assembled piece by piece with Agrega_SQL and closed by the call that runs it, so two
 * statements can't be built at the same time.
 */
#include "sales/selVENDEDOR.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/ui/AltoTexto.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "sales/lisUSUARIO.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

const QString Nota = QStringLiteral("** Sin detalle; trabaja todas              ** Linea en blanco no es almacenada "
                                    "** Shift+Del = Elimina línea");
// The same section name goes to Configura_Grid on opening and to Guarda_Anchos_Grid on closing;
// the two uses must agree for a grid to find its saved widths.
const QString Seccion_Marca = QStringLiteral("selVENDEDOR-MARCA");
const QString Seccion_Familia = QStringLiteral("selVENDEDOR-FAMILIA");

}  // namespace

struct selVENDEDOR::Privado {
    QLineEdit* codigo = nullptr;
    QPlainTextEdit* nombre = nullptr;
    QLineEdit* usuario = nullptr;
    QLabel* lblUSUARIO = nullptr;
    QLabel* lblNota = nullptr;
    // While the save runs, the grids' focus handlers leave the active cell where the save put it.
    bool grabando = false;

    // Reads the code box at the moment of the call, so the limits read, deleted or inserted belong
    // to whatever code is on screen then.
    QString Literal_Vendedor() const { return Convierte_Texto_SQL(codigo->text().trimmed()); }
};

selVENDEDOR::selVENDEDOR(QWidget* parent)
    : FormaCatalogo(QStringLiteral("selVENDEDOR"), QStringLiteral("Vendedores"), parent), d(std::make_unique<Privado>())
{
    resize(Pixeles(11400), Pixeles(6900));
    Mantenimiento->resize(Pixeles(5205), Pixeles(5505));

    d->codigo = Agrega_Clave(QStringLiteral("CODIGO_VENDEDOR"), QStringLiteral("Código :"), 5);
    d->nombre = Agrega_Multilinea(QStringLiteral("NOMBRE_VENDEDOR"), QStringLiteral("Nombre completo :"), 80, true);
    Agrega_Texto(QStringLiteral("NOMBRE_CORTO_VENDEDOR"), QStringLiteral("Nombre usual :"), 20, false);
    Agrega_Estado(QStringLiteral("ESTADO_VENDEDOR"), QStringLiteral("Estado :"));

    // The login with its name beside it.
    auto* bloque = new QWidget(Mantenimiento);
    auto* capa = new QVBoxLayout(bloque);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(2);
    Campos_En(capa);
    d->usuario = Agrega_Texto(QStringLiteral("USUARIO"), QStringLiteral("Usuario :"), 15, false);
    Campos_En(nullptr);
    // The label is looked up by object name and used below without a null check, so the name has
    // to stay in step with the field name given to Agrega_Texto.
    d->lblUSUARIO = findChild<QLabel*>(QStringLiteral("lblUSUARIO"));
    // Agrega_Texto placed the box in this layout on its own; it is taken out to share a row with
    // the user's name. removeWidget neither deletes the box nor changes its parent.
    capa->removeWidget(d->usuario);
    desUSUARIO = Nueva_Etiqueta(bloque, QStringLiteral("desUSUARIO"), QString(), nullptr);
    desUSUARIO->setFrameShape(QFrame::Panel);
    desUSUARIO->setFrameShadow(QFrame::Sunken);
    auto* fila = new QHBoxLayout;
    d->usuario->setMaximumWidth(Pixeles(1500));
    fila->addWidget(d->usuario);
    fila->addWidget(desUSUARIO, 1);
    capa->addLayout(fila);
    Agrega_Detalle(bloque, false);
    CONLIS = Nueva_Imagen_Lista(d->lblUSUARIO->parentWidget(), 0);
    // The 14 pixels on the right keep the label's text clear of the list picture that shares its
    // parent.
    d->lblUSUARIO->setContentsMargins(0, 0, 14, 0);
    // With the filter on these four widgets, a double click on the box, the name, the label or the
    // picture opens the same list.
    for (QWidget* w : {static_cast<QWidget*>(d->usuario), static_cast<QWidget*>(desUSUARIO),
                       static_cast<QWidget*>(d->lblUSUARIO), static_cast<QWidget*>(CONLIS)})
        w->installEventFilter(this);
    // textChanged fires for setText as well as for typing, so loading a record or picking from the
    // list also runs the lookup.
    connect(d->usuario, &QLineEdit::textChanged, this, [this] { USUARIO_Change(); });

    frmDATOS = new QGroupBox(QStringLiteral("Exclusividad para venta "), Mantenimiento);
    frmDATOS->setObjectName(QStringLiteral("frmDATOS"));
    auto* marco = new QVBoxLayout(frmDATOS);
    auto* grids = new QHBoxLayout;
    MARCA = new Grid(frmDATOS);
    MARCA->setObjectName(QStringLiteral("MARCA"));
    MARCA->setAccessibleName(QStringLiteral("Marca"));
    FAMILIA = new Grid(frmDATOS);
    FAMILIA->setObjectName(QStringLiteral("FAMILIA"));
    FAMILIA->setAccessibleName(QStringLiteral("Familia"));
    for (Grid* g : {MARCA, FAMILIA}) {
        g->setMinimumHeight(Pixeles(1800));
        grids->addWidget(g);
    }
    marco->addLayout(grids, 1);
    d->lblNota = new QLabel(Nota, frmDATOS);
    d->lblNota->setObjectName(QStringLiteral("lblNota"));
    d->lblNota->setWordWrap(true);
    QFont letra(QStringLiteral("Arial"));
    letra.setPointSizeF(8.25);
    d->lblNota->setFont(letra);
    // The frame grows for the note's lines, never laying it over the grids.
    Alto_Segun_Ancho(d->lblNota);
    marco->addWidget(d->lblNota);
    Agrega_Detalle(frmDATOS, true);

    for (Grid* g : {MARCA, FAMILIA}) {
        connect(g, &Grid::Recibe_Foco, this, [this, g] {
            if (!d->grabando) Activa_Celda(g, 1, 1);
        });
        // Moving past the end of a grid has no effect in modes 2 and 4, where Habilita_Detalle
        // locks both grids.
        connect(g, &Grid::Avanza_Fin, this, [this, g] {
            if (Modo_Forma != 2 && Modo_Forma != 4) Mueve_Ultima_Fila(g, 1, true);
        });
    }
}

selVENDEDOR::~selVENDEDOR() = default;

// ---------------------------------------------------------------------------------------------
// The catalogue's hooks

void selVENDEDOR::Datos_seleccion()
{
    // Graba hands this same name to Ejecuta_ABC, so it serves the save as well as the list.
    Tabla_Forma = QStringLiteral("GN_VENDEDOR");
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    Define_Columna(QStringLiteral("CODIGO_VENDEDOR"), QStringLiteral("Código"), 705, 0, c, 5, 0);
    // Registros_ItemClick reads this column as cell 2, so its position matters.
    Define_Columna(QStringLiteral("NOMBRE_VENDEDOR"), QStringLiteral("Descripción"), 3360, 0, c, 80, 0);
    Define_Columna(QStringLiteral("NOMBRE_CORTO_VENDEDOR"), QStringLiteral("Descripción corta"), 1440, 0, c, 20, 0);
    Define_Columna(QStringLiteral("Case ESTADO_VENDEDOR When 'A' Then 'A: Activo' Else 'I: Inactivo' End"),
                   QStringLiteral("Estado"), 1000, 0, c, 20, 0);
    Define_Columna(QStringLiteral("USUARIO"), QStringLiteral("Usuario"), 1440, 0, c, 15, 0);
    Orden_Lista = QStringLiteral("1");
}

void selVENDEDOR::Define_Sel()
{
    FormaCatalogo::Define_Sel();
    // The grids get their column before Llena_Grid loads entries into column 1.
    Define_Grid();
    Llena_Grid();
}

void selVENDEDOR::Refresh_data()
{
    // Reading the lists again here lets a brand or family added since the form opened be chosen.
    Llena_Grid();
    FormaCatalogo::Refresh_data();
}

void selVENDEDOR::Habilita_Detalle()
{
    FormaCatalogo::Habilita_Detalle();
    const bool bloquea = Modo_Forma == 2 || Modo_Forma == 4;
    Bloquea_Grid(MARCA, bloquea, QString(), QString());
    Bloquea_Grid(FAMILIA, bloquea, QString(), QString());
}

void selVENDEDOR::Limpiar()
{
    FormaCatalogo::Limpiar();
    Limpia_Grid(MARCA);
    Limpia_Grid(FAMILIA);
}

void selVENDEDOR::Registros_ItemClick(ItemLista* item)
{
    FormaCatalogo::Registros_ItemClick(item);
    // The login's change put the user's names in the full name: the stored name wins.
    if (item && Registros->Total_Filas() > 0) d->nombre->setPlainText(ListaRegistros::Celda(item, 2));
    // This comes after the base call because the query uses the code box, which has to hold the
    // clicked seller by then.
    Lee_MARCA_FAMILIA();
}

bool selVENDEDOR::Valida_Campos()
{
    // A cell still being chosen is part of what is saved.
    MARCA->Termina_Edicion();
    FAMILIA->Termina_Edicion();
    return FormaCatalogo::Valida_Campos();
}

bool selVENDEDOR::Graba()
{
    // The && chain fixes the order: old limits out, then the seller's own record, then the brands
    // and the families. The first step that fails skips the rest and makes the result false. In
    // mode 2 the last two insert nothing, so the limits just disappear along with the record.
    const QString parametros = Parametros_ABC();
    d->grabando = true;
    // The caller's transaction holds the seller and its limits together.
    const bool ok = Elimina_MARCA_FAMILIA() && Ejecuta_ABC(Modo_Forma, Tabla_Forma, parametros) && Graba_MARCA() && Graba_FAMILIA();
    // Reached on success and on failure alike; an early return above it would leave the focus
    // handlers switched off.
    d->grabando = false;
    return ok;
}

// Shows the limits as stored, not as typed: rows with codes 07, blank, 07, 03 come back as 03 and
// 07, followed by one blank row.
void selVENDEDOR::Despues_Grabar() { Lee_MARCA_FAMILIA(); }

void selVENDEDOR::Form_Resize()
{
    // The fields, the grids and the note follow the detail frame through their layouts.
    Coloca_Barra(Opciones, this);
    Ajusta_Proporcion(this, QStringLiteral("H"));
}

void selVENDEDOR::Form_Unload()
{
    Guarda_Posicion(this);
    Guarda_Anchos_Grid(MARCA, Seccion_Marca, true);
    Guarda_Anchos_Grid(FAMILIA, Seccion_Familia, true);
    Guarda_Columnas(this, Registros);
}

// ---------------------------------------------------------------------------------------------
// The login

void selVENDEDOR::USUARIO_Change()
{
    // Runs on each change of the text, so typing a login queries after every keystroke. The label
    // gets surnames first, and the full name box is overwritten with given names first. Emptying
    // the login clears the label but leaves the full name as it was.
    const QString login = d->usuario->text();
    if (login.isEmpty()) {
        desUSUARIO->clear();
        return;
    }
    // Starts with the bare company literal because both queries end in "E.CODIGO_EMPRESA = ". The
    // join limits the lookup to users of this company.
    const QString condicion = Literal_Empresa() + QStringLiteral(" And U.USUARIO = ") + Convierte_Texto_SQL(login);
    desUSUARIO->setText(Obtiene_Valor(
        QStringLiteral("Select U.APELLIDOS_USUARIO || ', ' || U.NOMBRES_USUARIO   From GN_USUARIO U, GN_USUARIO_EMPRESA E "
                       "Where U.USUARIO = E.USUARIO And E.CODIGO_EMPRESA = ")
        + condicion));
    d->nombre->setPlainText(Obtiene_Valor(
        QStringLiteral("Select U.NOMBRES_USUARIO   || ' ' || U.APELLIDOS_USUARIO From GN_USUARIO U, GN_USUARIO_EMPRESA E "
                       "Where U.USUARIO = E.USUARIO And E.CODIGO_EMPRESA = ")
        + condicion));
}

void selVENDEDOR::USUARIO_DblClick()
{
    // Mode 2 doesn't let the login be changed. Cancelling the list, or getting no values from it,
    // also leaves the box untouched.
    if (Modo_Forma == 2) return;
    Intercambio intercambio;
    lisUSUARIO lista(this);
    QStringList valores;
    if (!Elige_De_Lista(lista, valores) || valores.isEmpty()) return;
    // Setting the text triggers USUARIO_Change, so the choice also replaces the seller's full
    // name.
    d->usuario->setText(valores.first());
}

bool selVENDEDOR::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseButtonDblClick) {
        // Only while the detail can be used: query mode disables the frame.
        if (!Mantenimiento->isEnabled()) return false;
        USUARIO_DblClick();
        // Consuming the event keeps the box from also selecting the word under the pointer.
        return true;
    }
    if (objeto == d->usuario && evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // F4 is the keyboard's way to the list; with Shift held the key goes on to the base class.
        if (tecla->key() == Qt::Key_F4 && !(tecla->modifiers() & Qt::ShiftModifier)) {
            USUARIO_DblClick();
            return true;
        }
    }
    return FormaCatalogo::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------------------------------------
// Brands and families

void selVENDEDOR::Define_Grid()
{
    // Names for the positional flags of Configura_Grid; both calls pass them in this order.
    const bool sin_borde = false, normal = false, reemplaza = true, con_tab = true, sin_encabezados = false,
               al_frente = true, flechas_salen = true;
    const QString combo = QStringLiteral("C"), cinco = QStringLiteral("5"), cero = QStringLiteral("0");
    Total_Columnas_Grid = 0;
    Define_Columna_Grid(QStringLiteral("Marca"), QStringLiteral("13.25"), false, combo, false, cinco, cero, false, false, {},
                        {}, false, false, 0, false);
    Configura_Grid(MARCA, Seccion_Marca, sin_borde, normal, reemplaza, con_tab, sin_encabezados, al_frente, flechas_salen, 0);
    // The column count is shared by the form's grid definitions, so it returns to zero for the
    // family to be column 1 of its own grid rather than column 2.
    Total_Columnas_Grid = 0;
    Define_Columna_Grid(QStringLiteral("Familia"), QStringLiteral("13.5"), false, combo, false, cinco, cero, false, false, {},
                        {}, false, false, 0, false);
    Configura_Grid(FAMILIA, Seccion_Familia, sin_borde, normal, reemplaza, con_tab, sin_encabezados, al_frente,
                   flechas_salen, 0);
}

void selVENDEDOR::Llena_Grid()
{
    // Every brand and family of the company, whatever its state: a seller keeps a retired one.
    Agrega_SQL(QStringLiteral("Select CODIGO_MARCA, DESCRIPCION_CORTA_MARCA"));
    Agrega_SQL(QStringLiteral("  From IN_MARCA"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa());
    // This call closes and runs the statement gathered so far, so the next Agrega_SQL begins a new
    // one. Column 1 is the one Define_Grid set up.
    Llena_Combo_Consulta(MARCA, 1, true);
    Agrega_SQL(QStringLiteral("Select CODIGO_FAMILIA, DESCRIPCION_CORTA_FAMILIA"));
    Agrega_SQL(QStringLiteral("  From IN_FAMILIA"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa());
    Llena_Combo_Consulta(FAMILIA, 1, true);
}

void selVENDEDOR::Lee_Limitante(Grid* grid, const QString& tipo)
{
    // Going through zero rows drops the old contents; the single row then made is blank and ready
    // for the first code.
    grid->Asigna_MaxRows(0);
    grid->Asigna_MaxRows(1);
    Agrega_SQL(QStringLiteral("Select CODIGO_LIMITANTE"));
    Agrega_SQL(QStringLiteral("  From GN_VENDEDOR_FAMILIA_MARCA"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA   = ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   And CODIGO_VENDEDOR  = ") + d->Literal_Vendedor());
    Agrega_SQL(QStringLiteral("   And TIPO_LIMITANTE   = ") + Convierte_Texto_SQL(tipo));
    const QList<QStringList> filas = Lee_Filas(QStringLiteral(" Order by CODIGO_LIMITANTE"));
    for (const QStringList& fila : filas) {
        // Each code goes in the last row and a new row follows it. Two stored codes thus give
        // three rows, the last one blank for a further entry; a seller without limits shows one
        // blank row.
        Muestra_Codigo_Celda(grid, fila.at(0).trimmed(), 1, grid->MaxRows());
        Agrega_Fila(grid, true);
    }
}

void selVENDEDOR::Lee_MARCA_FAMILIA()
{
    // The letters must be the ones Graba_MARCA and Graba_FAMILIA store, or the saved rows would
    // not be found again.
    Lee_Limitante(MARCA, QStringLiteral("M"));
    Lee_Limitante(FAMILIA, QStringLiteral("F"));
}

bool selVENDEDOR::Elimina_MARCA_FAMILIA()
{
    // No type is given, so brands and families go together. Both grids therefore have to be
    // written afterwards, even if just one was edited.
    Agrega_SQL(QStringLiteral("Delete From GN_VENDEDOR_FAMILIA_MARCA"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA  = ") + Literal_Empresa());
    return Ejecuta_SQL(QStringLiteral("   And CODIGO_VENDEDOR = ") + d->Literal_Vendedor());
}

bool selVENDEDOR::Graba_Limitante(Grid* grid, const QString& tipo)
{
    // Mode 2 has nothing to write back: Elimina_MARCA_FAMILIA has already removed the rows.
    if (Modo_Forma == 2) return true;
    const int total = grid->MaxRows();
    for (int i = 1; i <= total; ++i) {
        // Blank rows are passed over, among them the one Lee_Limitante leaves at the end.
        if (Es_Fila_Vacia(grid, i, true, 0, 0)) continue;
        const QString limitante = Convierte_Texto_SQL(Extrae_Codigo_Celda(grid, 1, i).trimmed());
        const QString literal_tipo = Convierte_Texto_SQL(tipo);
        // A brand or family chosen on two rows is stored once.
        Agrega_SQL(QStringLiteral("Insert Into GN_VENDEDOR_FAMILIA_MARCA"));
        Agrega_SQL(QStringLiteral("     ( CODIGO_EMPRESA, CODIGO_VENDEDOR, CODIGO_LIMITANTE, TIPO_LIMITANTE)"));
        Agrega_SQL(QStringLiteral("Select ") + Literal_Empresa() + QStringLiteral(", ") + d->Literal_Vendedor()
                   + QStringLiteral(", ") + limitante + QStringLiteral(", ") + literal_tipo);
        // If rows 1 and 3 both hold code 05, row 3 finds the record that row 1 inserted and its
        // Select yields no row. The type is compared too, so a brand and a family may share a
        // code.
        Agrega_SQL(QStringLiteral(" Where Not Exists(Select 1 from GN_VENDEDOR_FAMILIA_MARCA"));
        Agrega_SQL(QStringLiteral("                   Where CODIGO_EMPRESA   = ") + Literal_Empresa());
        Agrega_SQL(QStringLiteral("                     And CODIGO_VENDEDOR  = ") + d->Literal_Vendedor());
        Agrega_SQL(QStringLiteral("                     And CODIGO_LIMITANTE = ") + limitante);
        // The final parenthesis closes the Not Exists subquery opened above.
        if (!Ejecuta_SQL(QStringLiteral("                     And TIPO_LIMITANTE   = ") + literal_tipo + QStringLiteral(")"))) {
            // Leaves the user on the row that failed. As grabando is still set, receiving the
            // focus doesn't send the active cell back to row 1.
            grid->setFocus();
            Activa_Celda(grid, i, 1);
            return false;
        }
    }
    return true;
}

bool selVENDEDOR::Graba_MARCA() { return Graba_Limitante(MARCA, QStringLiteral("M")); }

bool selVENDEDOR::Graba_FAMILIA() { return Graba_Limitante(FAMILIA, QStringLiteral("F")); }
