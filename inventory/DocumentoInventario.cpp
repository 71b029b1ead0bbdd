/*
 * Edits inventory documents made of a header and a grid of lines, listed by up to two keys and a
 * row of state boxes. A Definicion names the columns, captions and states, while hooks such as
 * Define_Columnas_Grid and Graba_Linea supply what differs between documents. Modo_Forma steers
 * everything: 1 adds, 2 deletes, 3 modifies and 4 only shows. Choosing a list row loads the header
 * and then its lines; a typed line is merged into the grid, marked with an asterisk in the last
 * column, and saved with the header in one transaction. After a save the document is reopened for
 * the next line.
 */
#include "inventory/DocumentoInventario.h"

#include "documents/PiezasDocumento.h"
#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/ui/AnchoEntrada.h"
#include "frame/ui/Busqueda.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Derechos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Multilinea.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "inventory/parMOV_INVE_EI.h"
#include "products/EntradaLinea.h"
#include "products/FUN_IN_PRODUCTO.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Design sizes, in twips.
constexpr int Alto_Selector = 345;
constexpr int Ancho_Etiqueta = 1500;

// Indexed directly by Modo_Forma, so the empty entry 0 must stay in place. Set_mantenimiento
// checks that the mode lies between 1 and 4 before using it.
const QString Caption_Modo[] = {QString(), QStringLiteral("Agregando"), QStringLiteral("Eliminando"),
                                QStringLiteral("Modificando"), QStringLiteral("Consultando")};

// Both ends of the range count: 96 and 105 pass, 95 does not.
bool Es_Tecla_Numerica(int tecla) { return (tecla >= 96 && tecla <= 105) || tecla == Tecla_Decimal; }

// A caption on the coloured strip the frame's fields wear.
QLabel* Etiqueta(QWidget* padre, const QString& nombre, const QString& texto, QWidget* amigo)
{
    QLabel* lbl = Nueva_Etiqueta(padre, nombre, texto, amigo);
    // The fixed height keeps a caption from stretching when its row holds a taller control.
    lbl->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return lbl;
}

}  // namespace

// The widgets pointed to here belong to their Qt parents; destroying this structure frees none of
// them.
struct DocumentoInventario::Privado {
    Definicion def;
    QLabel* lblLlave1 = nullptr;
    QLabel* lblLlave2 = nullptr;
    QLabel* lblFILTRO = nullptr;
    QLabel* lblFECHA_CONTABILIDAD = nullptr;
    QLabel* MASK = nullptr;
    QLabel* FECHA_CREACION = nullptr;
    QLabel* USUARIO_CREACION = nullptr;
    QLabel* FECHA_AUTORIZO = nullptr;
    QLabel* USUARIO_AUTORIZO = nullptr;
    EntradaLinea* entrada = nullptr;
    QGridLayout* encabezado = nullptr;
    QGridLayout* linea = nullptr;
    QString titulo;
    // True while code fills the keys and state boxes, so that their signals do not reload the list
    // at every step.
    bool llenando = false;
    // Both buttons stay null unless the form calls Agrega_Intercambio, which sets them together.
    QAction* exportar = nullptr;
    QAction* importar = nullptr;
    // The line the database refused at the last save (0: none).
    int fila_rechazada = 0;
};

DocumentoInventario::DocumentoInventario(const QString& nombre, const QString& titulo, Definicion definicion,
                                         QWidget* parent)
    : FormaCatalogo(nombre, titulo, parent), d(std::make_unique<Privado>())
{
    // The definition has been moved from after this line; everything below must read d->def, not
    // the parameter.
    d->def = std::move(definicion);
    d->titulo = titulo;
    if (d->def.estados.isEmpty()) d->def.estados = {QStringLiteral("P: Pendiente"), QStringLiteral("A: Autorizado")};
    // Pendiente and Autorizado are bound to the first two boxes further down, so a definition with
    // fewer than two filters gets this default pair. By default the pending box starts ticked
    // ("1") and the authorised one clear ("0"). A definition of its own must keep that order:
    // pending first, authorised second.
    if (d->def.filtros.size() < 2)
        d->def.filtros = {{QStringLiteral("Pendiente"), QStringLiteral("Pendientes"), {}, QStringLiteral("P"), QStringLiteral("Pnd"),
                           QStringLiteral("1")},
                          {QStringLiteral("Autorizado"), QStringLiteral("Autorizados"), {}, QStringLiteral("A"), QStringLiteral("Aut"),
                           QStringLiteral("0")}};
    // The keys' rows, then the state boxes: room for one to a row, where the list is too narrow for
    // more beside their caption.
    const int filas_filtro = static_cast<int>(d->def.filtros.size());
    // Two keys and two filters give (1 + 1 + 2) * 345 = 1380 twips. Form_Resize starts placing the
    // selectors this far above the list, so both must count the same rows.
    Alto_Sobre_Lista = ((d->def.combo1.isEmpty() ? 0 : 1) + (d->def.combo2.isEmpty() ? 0 : 1) + filas_filtro) * Alto_Selector;
    resize(Pixeles(13800), Pixeles(8400));
    // The frame's design width leaves the list the room its keys and state boxes take at 1024x768.
    Mantenimiento->setGeometry(Pixeles(5760), Pixeles(900), Pixeles(5200), Pixeles(7300));

    QAction* autorizar = Agrega_Opcion(QStringLiteral("Autorizar"), QStringLiteral("Autori&zar"), QStringLiteral("Z"));
    QAction* listado = Agrega_Opcion(QStringLiteral("Listado"), QStringLiteral("Imp &Doc."), QStringLiteral("D"));
    // Both commands start disabled; Define_Sel later runs Valida_Acceso on this bar for the AUT
    // and IMP rights.
    autorizar->setEnabled(false);
    listado->setEnabled(false);

    // The keys and filters of the list, above it.
    Llave1 = new QComboBox(this);
    Llave1->setObjectName(d->def.combo1);
    d->lblLlave1 = Nueva_Etiqueta(this, QStringLiteral("lbl") + d->def.combo1, d->def.etiqueta1, Llave1);
    Llave2 = new QComboBox(this);
    Llave2->setObjectName(d->def.combo2);
    d->lblLlave2 = Nueva_Etiqueta(this, QStringLiteral("lbl") + d->def.combo2, d->def.etiqueta2, Llave2);
    for (const Definicion::Filtro& filtro : d->def.filtros) {
        auto* casilla = new QCheckBox(filtro.titulo, this);
        casilla->setObjectName(filtro.nombre);
        casilla->setToolTip(filtro.ayuda);
        Filtros.push_back(casilla);
    }
    // at() relies on the definition having at least two filters, which the defaults above ensure.
    Pendiente = Filtros.at(0);
    Autorizado = Filtros.at(1);
    d->lblFILTRO = new QLabel(QStringLiteral("                 Estados"), this);
    d->lblFILTRO->setObjectName(QStringLiteral("lblFILTRO"));
    for (QLabel* lbl : {d->lblLlave1, d->lblLlave2, d->lblFILTRO}) lbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // An unused key keeps its widgets, only hidden, so the rest of the class can use Llave1 and
    // Llave2 without null checks. Such a combo is never filled by Define_Sel.
    if (d->def.combo1.isEmpty()) {
        Llave1->hide();
        d->lblLlave1->hide();
    }
    if (d->def.combo2.isEmpty()) {
        Llave2->hide();
        d->lblLlave2->hide();
    }
    // Each call links a pair, so the chain has to be built in order: first key, second key, the
    // boxes, then the list.
    setTabOrder(Llave1, Llave2);
    QWidget* anterior = Llave2;
    for (QCheckBox* casilla : Filtros) {
        setTabOrder(anterior, casilla);
        anterior = casilla;
    }
    setTabOrder(anterior, Registros);
    // Llave1_Click runs before the list is refilled, so whatever depends on the first key is up to
    // date when the new condition is built. The visibility test skips the reload while the form is
    // not yet shown.
    connect(Llave1, &QComboBox::currentIndexChanged, this, [this] {
        if (d->llenando) return;
        Llave1_Click();
        if (Llave1->isVisible()) ActualizaLista();
    });
    connect(Llave2, &QComboBox::currentIndexChanged, this, [this] {
        if (!d->llenando && Llave2->isVisible()) ActualizaLista();
    });
    for (QCheckBox* filtro : Filtros)
        connect(filtro, &QCheckBox::toggled, this, [this, filtro] {
            // The same two guards hold here: no reload during filling or while the box is hidden.
            if (!d->llenando && filtro->isVisible()) ActualizaLista();
        });

    // The header.
    auto* cabecera = new QWidget(Mantenimiento);
    cabecera->setObjectName(QStringLiteral("Cabecera"));
    d->encabezado = new QGridLayout(cabecera);
    d->encabezado->setContentsMargins(0, 0, 0, 0);
    d->encabezado->setVerticalSpacing(2);
    // A label, not an edit box: the user never types the number. It comes from Limpiar, the
    // selected row or CORR_Doc.
    NUMERO = new QLabel(cabecera);
    NUMERO->setObjectName(d->def.numero);
    lblNUMERO = Etiqueta(cabecera, QStringLiteral("lbl") + d->def.numero, QStringLiteral("Documento :"), NUMERO);
    FECHA = Nueva_Fecha(cabecera, d->def.fecha, false);
    FECHA_CONTABILIDAD = Nueva_Fecha(cabecera, QStringLiteral("FECHA_CONTABILIDAD"), true);
    d->lblFECHA_CONTABILIDAD =
        Etiqueta(cabecera, QStringLiteral("lblFECHA_CONTABILIDAD"), QStringLiteral("Contabilización :"), FECHA_CONTABILIDAD);
    d->MASK = new QLabel(cabecera);
    d->MASK->setObjectName(QStringLiteral("MASK0"));
    OBSERVACION = new QPlainTextEdit(cabecera);
    OBSERVACION->setObjectName(QStringLiteral("OBSERVACION"));
    // Tab moves on to the next field instead of entering a tab character in the text.
    OBSERVACION->setTabChangesFocus(true);
    OBSERVACION->setFixedHeight(Pixeles(435));
    Limita_Largo(OBSERVACION, 80);
    ESTADO = new QComboBox(cabecera);
    ESTADO->setObjectName(d->def.estado);
    // The state is only displayed. Set_mantenimiento disables it again in every mode it handles.
    ESTADO->setEnabled(false);
    ESTADO->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    d->encabezado->addWidget(lblNUMERO, 0, 0);
    d->encabezado->addWidget(NUMERO, 0, 1);
    d->encabezado->addWidget(Etiqueta(cabecera, QStringLiteral("lbl") + d->def.fecha, QStringLiteral("Fecha transacción :"), FECHA),
                             1, 0);
    d->encabezado->addWidget(FECHA, 1, 1);
    d->encabezado->addWidget(d->MASK, 1, 2);
    // The accounting date under the transaction's, not beside it: the frame stays narrow enough to
    // sit beside the list at 1024x768.
    d->encabezado->addWidget(d->lblFECHA_CONTABILIDAD, 2, 0);
    d->encabezado->addWidget(FECHA_CONTABILIDAD, 2, 1);
    // Shown once the company's parameters say it keeps accounting dates, so that the loading does
    // not size the form for a row it will not show.
    d->lblFECHA_CONTABILIDAD->hide();
    FECHA_CONTABILIDAD->hide();
    d->encabezado->addWidget(Etiqueta(cabecera, QStringLiteral("lblOBSERVACION"), QStringLiteral("Observaciones :"), OBSERVACION),
                             3, 0);
    d->encabezado->addWidget(OBSERVACION, 3, 1, 1, 4);
    d->encabezado->addWidget(Etiqueta(cabecera, QStringLiteral("lbl") + d->def.estado, QStringLiteral("Estado :"), ESTADO), 4, 0);
    d->encabezado->addWidget(ESTADO, 4, 1, 1, 2, Qt::AlignLeft);
    auto* auditoria = new QGroupBox(QStringLiteral("Auditoría"), cabecera);
    auditoria->setObjectName(QStringLiteral("frmAUDIT"));
    auto* capa_auditoria = new QGridLayout(auditoria);
    capa_auditoria->setVerticalSpacing(0);
    auto nueva_auditoria = [auditoria](const char* dato) {
        auto* lbl = new QLabel(auditoria);
        lbl->setObjectName(QLatin1String(dato));
        return lbl;
    };
    d->FECHA_CREACION = nueva_auditoria("FECHA_CREACION");
    d->USUARIO_CREACION = nueva_auditoria("USUARIO_CREACION");
    d->FECHA_AUTORIZO = nueva_auditoria("FECHA_AUTORIZO");
    d->USUARIO_AUTORIZO = nueva_auditoria("USUARIO_AUTORIZO");
    capa_auditoria->addWidget(Nueva_Etiqueta(auditoria, QStringLiteral("lblCREACION"), QStringLiteral("Creación :"), d->FECHA_CREACION),
                              0, 0);
    capa_auditoria->addWidget(d->FECHA_CREACION, 0, 1);
    capa_auditoria->addWidget(d->USUARIO_CREACION, 0, 2);
    capa_auditoria->addWidget(
        Nueva_Etiqueta(auditoria, QStringLiteral("lblAUTORIZO"), QStringLiteral("Autorización :"), d->FECHA_AUTORIZO), 1, 0);
    capa_auditoria->addWidget(d->FECHA_AUTORIZO, 1, 1);
    capa_auditoria->addWidget(d->USUARIO_AUTORIZO, 1, 2);
    d->encabezado->addWidget(auditoria, 5, 0, 1, 5);
    // Column 4 takes the spare width, so the captions and dates stay close together on the left.
    d->encabezado->setColumnStretch(4, 1);
    Agrega_Detalle(cabecera, false);

    // The lines: the entry of one line above the grid.
    auto* frmDET = new QGroupBox(d->def.marco_detalle, Mantenimiento);
    frmDET->setObjectName(QStringLiteral("frmDET"));
    auto* capa_det = new QVBoxLayout(frmDET);
    d->linea = new QGridLayout;
    d->linea->setVerticalSpacing(2);
    capa_det->addLayout(d->linea);
    UBICACION = new QComboBox(frmDET);
    UBICACION->setObjectName(QStringLiteral("UBICACION"));
    UBICACION->setEditable(true);
    // Text may be typed to find a location, but Qt must not add it to the list as a new item.
    UBICACION->setInsertPolicy(QComboBox::NoInsert);
    d->entrada = new EntradaLinea(frmDET, d->def.etiqueta_producto, 0, 0);
    // The entry widget reaches the form through these callbacks, which capture this; it is a
    // descendant of the form and must not call them once the form is gone.
    d->entrada->Abre_Lista = [this](bool unidad) {
        if (unidad) Abre_Lista_UM();
        else Abre_Lista_Producto();
    };
    d->entrada->Edita = [this] { return Modo_Forma == 1 || Modo_Forma == 3; };
    d->entrada->Uso = [this] { return Uso_Producto(); };
    // The entry works on the form's own Producto_Actual through this pointer, so a product
    // resolved there is at once what Graba_Documento and Valida_Linea's callers see here.
    d->entrada->Producto_Actual = &Producto_Actual;
    // Shortcuts to the entry's own widgets, not copies; the layout below places them individually.
    PRODUCTO = d->entrada->PRODUCTO;
    UM = d->entrada->UM;
    desPRODUCTO = d->entrada->desPRODUCTO;
    CANTIDAD = d->entrada->CANTIDAD;
    // Row 0 is left to a document's own key of the line (its warehouse). The product's caption,
    // the longest, stands over its box, and the line's toolbar has a row of its own, so that the
    // frame beside the list fits a 1024x768 screen.
    d->linea->addWidget(Etiqueta(frmDET, QStringLiteral("lblUBICACION"), QStringLiteral("Ubicación :"), UBICACION), 1, 0);
    d->linea->addWidget(UBICACION, 1, 1, 1, 3);
    d->linea->addWidget(d->entrada->lblPRODUCTO, 2, 0, 1, 4, Qt::AlignLeft);
    d->linea->addWidget(PRODUCTO, 3, 0);
    d->linea->addWidget(desPRODUCTO, 3, 1, 1, 3);
    d->linea->addWidget(d->entrada->lblUM, 4, 0);
    d->linea->addWidget(UM, 4, 1);
    d->linea->addWidget(d->entrada->lblCANTIDAD, 4, 2);
    d->linea->addWidget(CANTIDAD, 4, 3);
    d->linea->setColumnStretch(2, 1);
    CONPROD = new QToolBar(frmDET);
    CONPROD->setObjectName(QStringLiteral("CONPROD"));
    CONPROD->setIconSize(QSize(24, 24));
    // The bar stays hidden until Agrega_CONPROD or Agrega_Producto puts a first button on it.
    CONPROD->hide();
    d->linea->addWidget(CONPROD, 5, 0, 1, 5, Qt::AlignLeft);
    connect(CONPROD, &QToolBar::actionTriggered, this, [this](QAction* a) {
        // The key is lowered because Pulsa_CONPROD compares it with lower-case names.
        if (a->isEnabled()) Pulsa_CONPROD(Clave_Boton(a).toLower());
    });
    DETALLE = new Grid(frmDET);
    DETALLE->setObjectName(QStringLiteral("DETALLE"));
    DETALLE->setAccessibleName(d->def.marco_detalle);
    capa_det->addWidget(DETALLE, 1);
    Agrega_Detalle(frmDET, true);
    Agrega_Nota(QStringLiteral("** Shift+Del = Elimina línea"));

    OBSERVACION->installEventFilter(this);
    connect(DETALLE, &Grid::Cambio, this, [this](int col, int fila) {
        // The last column is the line's change mark. A change in that column itself is ignored,
        // and so is one in a row below 1. Graba_DET later saves only the rows that carry the
        // asterisk.
        const int graba = DETALLE->MaxCols();
        if (col != graba && fila >= 1) DETALLE->Asigna_Texto(graba, fila, QStringLiteral("*"));
    });
    connect(DETALLE, &Grid::Tecla_Abajo, this, [this](int& tecla, int& shift) {
        // The grid keeps its row count when a row goes; the document's grid has no blank row to keep.
        if (DETALLE->MaxRows() > 0 && Quita_Linea_Grid(DETALLE, tecla, shift, [this] { return Del_DET(); }))
            DETALLE->Asigna_MaxRows(DETALLE->MaxRows() - 1);
    });
}

DocumentoInventario::~DocumentoInventario() = default;

const DocumentoInventario::Definicion& DocumentoInventario::Def() const { return d->def; }
QGridLayout* DocumentoInventario::Capa_Encabezado() const { return d->encabezado; }
QGridLayout* DocumentoInventario::Capa_Linea() const { return d->linea; }
// Items read "code: description", so "01: Central" gives "01". With nothing chosen the result is
// empty.
QString DocumentoInventario::Codigo_Llave1() const { return Llave1->currentIndex() < 0 ? QString() : Extrae_Codigo(Llave1).trimmed(); }
QString DocumentoInventario::Codigo_Llave2() const { return Llave2->currentIndex() < 0 ? QString() : Extrae_Codigo(Llave2).trimmed(); }
// The form's caption, as the frame gives it, before it has given it.
QString DocumentoInventario::Seccion() const
{
    // The settings are read and written under this text, so it must come out the same in
    // Define_Sel and in Form_Unload. A title of Traslado on a form named frmX gives " Traslado
    // (frmX)".
    return QLatin1Char(' ') + d->titulo + QStringLiteral(" (") + objectName() + QLatin1Char(')');
}

QString DocumentoInventario::Cantidad_Tecleada() const { return Cantidad_Linea(CANTIDAD); }

// Positions follow the document number, which is the list's first column, so readers add 1 for
// ListaRegistros::Celda. The accounting date shifts what comes after it: the state is subitem 3
// without it and 4 with it. Without it Contable and Observacion both give 2, so Contable may be
// read only when Info_Contable is set.
int DocumentoInventario::Subitem(Dato_Lista dato) const
{
    switch (dato) {
    case Dato_Lista::Fecha: return 1;
    case Dato_Lista::Contable: return 2;
    case Dato_Lista::Observacion: return 2 + Desfase_Contable;
    case Dato_Lista::Estado: return 3 + Desfase_Contable;
    case Dato_Lista::Fecha_Creacion: return 4 + Desfase_Contable;
    case Dato_Lista::Usuario_Creacion: return 5 + Desfase_Contable;
    case Dato_Lista::Fecha_Autorizo: return 6 + Desfase_Contable;
    case Dato_Lista::Usuario_Autorizo: return 7 + Desfase_Contable;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Set-up

void DocumentoInventario::Define_Sel()
{
    // A document's bar holds more commands than a catalogue's: each button is as wide as its
    // picture or caption within its frame, without the blanks the style adds beside the caption,
    // so that the bar fits a 1024x768 screen.
    for (QToolButton* boton : Opciones->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        // With a style frame of 1 pixel the margin is 2 * (1 + 2) = 6, so a 40 pixel caption over
        // a 24 pixel icon limits the button to 46.
        const int marco = 2 * (boton->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, boton) + 2);
        // TextShowMnemonic keeps the ampersand that marks the shortcut out of the measured width.
        const int letras = boton->fontMetrics().size(Qt::TextShowMnemonic, boton->text()).width();
        boton->setMaximumWidth(std::max(boton->iconSize().width(), letras) + marco);
    }
    // Only a trimmed "S" turns accounting dates on; any other value leaves them off.
    Info_Contable = Obtiene_Valor(QStringLiteral("Select INFORMACION_CONTABLE From IN_PARAMETRO Where CODIGO_EMPRESA = ")
                                  + Literal_Empresa())
                        .trimmed()
        == QLatin1String("S");
    // Must be settled before any list row is read, since Subitem adds it to most positions.
    Desfase_Contable = Info_Contable ? 1 : 0;
    FECHA_CONTABILIDAD->setVisible(Info_Contable);
    d->lblFECHA_CONTABILIDAD->setVisible(Info_Contable);
    d->MASK->setText(QStringLiteral("(") + Formato_Fecha.toUpper() + QStringLiteral(")"));
    {
        // Refilling would otherwise signal index changes to whoever listens to ESTADO, as
        // Agrega_Intercambio does.
        const QSignalBlocker bloqueo(ESTADO);
        ESTADO->clear();
        ESTADO->addItems(d->def.estados);
    }
    // Restoring the saved keys and boxes would otherwise trigger a reload for each one, with
    // conditions only half set.
    d->llenando = true;
    if (!d->def.combo1.isEmpty()) Llena_Llave(Llave1, Consulta_Llave1(), Lee_Configuracion(Seccion(), d->def.config1));
    if (!d->def.combo2.isEmpty()) Llena_Llave(Llave2, Consulta_Llave2(), Lee_Configuracion(Seccion(), d->def.config2));
    for (std::size_t i = 0; i < Filtros.size(); ++i)
        Filtros[i]->setChecked(Lee_Configuracion(Seccion(), d->def.filtros[i].clave, d->def.filtros[i].omision) == QLatin1String("1"));
    d->llenando = false;
    // Its handler was silenced during the filling, so the first key's follow-up is run once here,
    // before the base class goes on with the set-up.
    Llave1_Click();
    FormaCatalogo::Define_Sel();
    Define_Grid();
    const auto acciones = Opciones->actions();
    // indexOf counts from 0, while the position handed over counts from 1.
    Asigna_Imagen_Boton(Opciones, static_cast<int>(acciones.indexOf(Boton_Barra(Opciones, QStringLiteral("Autorizar")))) + 1,
                        QStringLiteral("CUSTOM1"));
    Valida_Acceso(QStringLiteral("AUT"), Opciones);
    Valida_Acceso(QStringLiteral("IMP"), Opciones);
}

// Chooses the item that starts with the saved code, or the first one when nothing was saved or
// nothing matches. A query without rows leaves the combo empty, and the key then reads as an empty
// string.
void DocumentoInventario::Llena_Llave(QComboBox* combo, const QString& consulta, const QString& guardada)
{
    combo->clear();
    for (const QStringList& fila : Lee_Filas(consulta))
        if (fila.size() >= 2) combo->addItem(fila[0].trimmed() + QStringLiteral(": ") + fila[1].trimmed());
    if (combo->count() == 0) return;
    int elegido = 0;
    if (!guardada.isEmpty())
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).startsWith(guardada)) {
                elegido = i;
                break;
            }
    combo->setCurrentIndex(elegido);
}

QString DocumentoInventario::Cond_seleccion()
{
    // The blank entry keeps the in() list from ever being empty, which would not be valid SQL.
    // With both default boxes ticked the list is ' ', 'P', 'A'; with none ticked it is just ' '.
    QString estados = QStringLiteral("' '");
    for (std::size_t i = 0; i < Filtros.size(); ++i)
        if (Filtros[i]->isChecked()) estados += QStringLiteral(", '") + d->def.filtros[i].letra + QLatin1Char('\'');
    QString llaves = QStringLiteral("CODIGO_EMPRESA = ") + Literal_Empresa() + QStringLiteral(" And ") + d->def.llave1
        + QStringLiteral(" = ") + Convierte_Texto_SQL(Codigo_Llave1());
    // Documents with a single key leave llave2 empty, and the condition then has no second part.
    if (!d->def.llave2.isEmpty())
        llaves += QStringLiteral(" And ") + d->def.llave2 + QStringLiteral(" = ") + Convierte_Texto_SQL(Codigo_Llave2());
    return llaves + QStringLiteral(" And ") + d->def.estado + QStringLiteral("    in(") + estados + QStringLiteral(")");
}

void DocumentoInventario::ActualizaLista()
{
    // Some documents have grid columns that depend on the chosen keys, so the grid is rebuilt
    // before any line is read into it.
    if (Grid_Sigue_Llaves) Define_Grid();
    Condicion_Forma = Cond_seleccion();
    {
        // Filling must not fire the list's signals row by row; the step to the first row just
        // after loads one record.
        QSignalBlocker bloqueo(Registros);
        Llena_Lista(Registros, Tabla_Forma, Condicion_Forma, mnuSearch->Columnas_Forma);
    }
    Opciones_ButtonClick(QStringLiteral("Primero"));
    // An empty list has nothing to edit, and without the pending box the rows listed may not be
    // changed, so the form drops to viewing.
    if (Registros->Total_Filas() == 0 || !Pendiente->isChecked()) Consulta_Registro();
}

// ---------------------------------------------------------------------------------------------
// Modes

void DocumentoInventario::Habilitar()
{
    // A new document has no row to load; Set_mantenimiento clears the form for it instead.
    if (Modo_Forma != 1) Registros_ItemClick(Registros->Seleccionado());
    Set_mantenimiento();
}

void DocumentoInventario::Set_mantenimiento()
{
    // Editing is refused while the maintenance area is hidden. The test of the form's own
    // visibility keeps this message from appearing during loading, when neither is shown yet.
    if (Modo_Forma != 4 && isVisible() && !Mantenimiento->isVisible()) {
        Muestra_Error(QStringLiteral("Solo puede dar mantenimiento al registro cuando visualiza el área de mantenimiento"));
        Modo_Forma = 4;
    }
    // Protects the array lookup below from a mode outside the captions.
    if (Modo_Forma < 1 || Modo_Forma > 4) return;
    const bool edita = Modo_Forma == 1 || Modo_Forma == 3;
    Mantenimiento->setTitle(Caption_Modo[Modo_Forma]);
    lblNUMERO->setText(Modo_Forma == 1 ? QStringLiteral("Sig. Documento :") : QStringLiteral("Documento :"));
    FECHA->setEnabled(edita);
    FECHA_CONTABILIDAD->setEnabled(edita);
    OBSERVACION->setReadOnly(!edita);
    // Without a focus policy Tab skips the read-only box.
    OBSERVACION->setFocusPolicy(edita ? Qt::StrongFocus : Qt::NoFocus);
    d->entrada->Muestra_Listas(edita);
    Bloquea_Detalle();
    // The frame stays enabled even when only viewing; the fields are locked one by one, so the
    // grid can still be browsed.
    Mantenimiento->setEnabled(true);
    Botones->setEnabled(Modo_Forma != 4);
    for (QWidget* w : std::initializer_list<QWidget*>{PRODUCTO, UM, CANTIDAD, UBICACION}) w->setEnabled(edita);
    Habilita_Propios(edita);
    ESTADO->setEnabled(false);
    // The focus is given last, because Qt does not focus a disabled widget and the fields are
    // enabled only above. A new document starts at the remarks, a modified one at the product,
    // ready for the next line.
    if (Modo_Forma == 1) {
        Limpiar();
        ESTADO->setCurrentIndex(0);
        OBSERVACION->setFocus();
    } else if (Modo_Forma == 3) {
        PRODUCTO->setFocus();
    }
    Habilita_Intercambio();
}

void DocumentoInventario::Limpiar()
{
    if (Modo_Forma == 1) {
        // This number is only a forecast. CORR_Doc asks for the real one when the document is
        // saved, so the two may differ.
        const QString siguiente = Obtiene_Valor(Consulta_Siguiente(), false);
        NUMERO->setText(siguiente.trimmed());
    } else {
        NUMERO->clear();
    }
    // The date comes from the server rather than the workstation, and the accounting and creation
    // dates start from it.
    Asigna_Fecha_Servidor(FECHA);
    FECHA_CONTABILIDAD->setDate(FECHA->date());
    OBSERVACION->clear();
    ESTADO->setCurrentIndex(0);
    d->FECHA_CREACION->setText(Formatea_Fecha_Usuario(FECHA->date()));
    d->USUARIO_CREACION->setText(Obtiene_Valor(QStringLiteral("Select session_user")).trimmed());
    d->FECHA_AUTORIZO->clear();
    d->USUARIO_AUTORIZO->clear();
    Limpiar_Det();
    DETALLE->Asigna_MaxRows(0);
    Limpia_Cantidad = true;
}

void DocumentoInventario::Bloquea_Detalle()
{
    // Everything is locked first and then the quantity column is opened, in add and modify modes
    // only. Products and units already in the grid are therefore changed by removing the line.
    Bloquea_Grid(DETALLE, true, QString(), QString());
    if (Modo_Forma == 1 || Modo_Forma == 3) DETALLE->Bloquea(Bloque::Columna(Columna_Cantidad()), false);
}

void DocumentoInventario::Limpiar_Det() { d->entrada->Limpia(); }

// ---------------------------------------------------------------------------------------------
// The list

void DocumentoInventario::Registros_ItemClick(ItemLista* item)
{
    // With no rows left, the form is cleared so that it does not keep showing the last document.
    if (Registros->Total_Filas() == 0) {
        Limpiar();
        return;
    }
    if (!item) return;
    auto sub = [item, this](Dato_Lista dato) { return ListaRegistros::Celda(item, Subitem(dato) + 1).trimmed(); };
    // Any state not starting with P counts as no longer pending, so an attempt to edit falls back
    // to viewing, with a notice.
    if (Modo_Forma != 4 && !sub(Dato_Lista::Estado).startsWith(QLatin1Char('P'))) {
        Muestra_Aviso(!d->def.aviso_consulta.isEmpty() ? d->def.aviso_consulta
                                                       : QStringLiteral("Se detectó que este ") + d->def.documento
                              + QStringLiteral(" ya está autorizado, solo puede consultar el registro"));
        Modo_Forma = 4;
    }
    // Has to precede Set_mantenimiento: it may lower the mode to 4, and the fields are enabled
    // according to the mode found there.
    Consulta_Si_Ajeno(item);
    Set_mantenimiento();
    if (Modo_Forma != 1) NUMERO->setText(ListaRegistros::Celda(item, 1).trimmed());
    // The first ten characters are the date, and any time after them is dropped. They must match
    // the display format of the field, or the date is invalid.
    FECHA->setDate(QDate::fromString(sub(Dato_Lista::Fecha).left(10), FECHA->displayFormat()));
    if (Info_Contable) {
        const QDate contable = QDate::fromString(sub(Dato_Lista::Contable).left(10), FECHA->displayFormat());
        // A missing accounting date empties the field, which would otherwise keep the previous
        // document's.
        if (contable.isValid()) FECHA_CONTABILIDAD->setDate(contable);
        else Vacia_Fecha(FECHA_CONTABILIDAD);
    }
    OBSERVACION->setPlainText(sub(Dato_Lista::Observacion));
    if (Modo_Forma == 1) ESTADO->setCurrentIndex(0);
    else Selecciona_Combo(ESTADO, sub(Dato_Lista::Estado), true);
    d->FECHA_CREACION->setText(sub(Dato_Lista::Fecha_Creacion));
    d->USUARIO_CREACION->setText(sub(Dato_Lista::Usuario_Creacion));
    d->FECHA_AUTORIZO->setText(sub(Dato_Lista::Fecha_Autorizo));
    d->USUARIO_AUTORIZO->setText(sub(Dato_Lista::Usuario_Autorizo));
    // Comes last because the lines are looked up by the number set above.
    LeerDatos();
}

void DocumentoInventario::Opciones_ButtonClick(const QString& clave)
{
    QAction* boton = Boton_Barra(Opciones, clave);
    if (!boton || !boton->isEnabled()) return;
    const bool vacia = Registros->Total_Filas() == 0;
    // Only a pending document may change.
    const bool autorizado = !vacia && Registros->Seleccionado()
        && !ListaRegistros::Celda(Registros->Seleccionado(), Subitem(Dato_Lista::Estado) + 1).trimmed().startsWith(QLatin1Char('P'));
    // The checks run from general to particular: there must be a record, it must be pending, and
    // the user must be allowed to change it. Only then does the base class switch modes.
    if (clave == QLatin1String("Eliminar") || clave == QLatin1String("Modificar")) {
        const QString que = clave == QLatin1String("Eliminar") ? QStringLiteral("eliminar") : QStringLiteral("modificar");
        if (!Hay_Registros(que)) return;
        if (autorizado) {
            Muestra_Error(QStringLiteral("El ") + d->def.documento + QStringLiteral(" que desea ") + que
                          + QStringLiteral(" ya está autorizado, IMPOSIBLE EFECTUAR LA OPERACION"));
            return;
        }
        if (!Valida_Creador(que)) return;
    }
    FormaCatalogo::Opciones_ButtonClick(clave);
}

QString DocumentoInventario::Creador_Documento(const ItemLista* item) const
{
    if (!item) return {};
    // The company is always $1. Each call of llave appends its value first and then uses the new
    // count as the placeholder, so values and numbers cannot drift apart. With two keys the
    // document number is $4, with one it is $3.
    QString sql = QStringLiteral("Select USUARIO_CREACION From ") + Tabla_Forma + QStringLiteral(" Where CODIGO_EMPRESA = $1");
    QList<QVariant> valores{Empresa_Actual()};
    auto llave = [&](const QString& columna, const QString& valor) {
        valores << valor;
        sql += QStringLiteral(" And ") + columna + QStringLiteral(" = $") + QString::number(valores.size());
    };
    if (!d->def.llave1.isEmpty()) llave(d->def.llave1, Codigo_Llave1());
    if (!d->def.llave2.isEmpty()) llave(d->def.llave2, Codigo_Llave2());
    llave(d->def.numero, ListaRegistros::Celda(item, 1).trimmed());
    // The cast attaches to the placeholder written last, so the number has to remain the final
    // condition.
    sql += QStringLiteral("::numeric");
    // A failed query gives an empty creator.
    if (!Abre_Consulta_Parametros(sql, valores)) return {};
    return Formatea_Campo(1).trimmed();
}

bool DocumentoInventario::Admite_Cambio(const ItemLista* item) const
{
    return Lee_Derechos_Documento(Creador_Documento(item)).Dueno();
}

bool DocumentoInventario::Valida_Creador(const QString& que)
{
    ItemLista* item = Registros->Seleccionado();
    // Without a selected row there is no creator to compare, so nothing is refused here.
    if (!item || Admite_Cambio(item)) return true;
    Muestra_Error(QStringLiteral("El ") + (d->def.nombre_aviso.isEmpty() ? d->def.documento : d->def.nombre_aviso)
                  + QStringLiteral(" que desea ") + que + QStringLiteral(" fue creado por otro usuario, IMPOSIBLE EFECTUAR LA OPERACION"));
    return false;
}

void DocumentoInventario::Consulta_Si_Ajeno(const ItemLista* item)
{
    // Only deleting and modifying touch an existing document; adding and viewing need no check of
    // the creator.
    if ((Modo_Forma != 2 && Modo_Forma != 3) || Admite_Cambio(item)) return;
    Muestra_Aviso(QStringLiteral("Se detectó que este ") + (d->def.nombre_aviso.isEmpty() ? d->def.documento : d->def.nombre_aviso)
                  + QStringLiteral(" fue creado por otro usuario, solo puede consultar el registro"));
    Modo_Forma = 4;
}

void DocumentoInventario::Opcion_Extra(const QString& clave)
{
    if (clave == QLatin1String("Autorizar")) {
        if (!Hay_Registros(QStringLiteral("autorizar"))) return;
        // Leaves any edit mode first, so that the document authorised is the one shown from the
        // list.
        Consulta_Registro();
        Autoriza_mov();
    } else if (clave == QLatin1String("Listado")) {
        if (!Hay_Registros(QStringLiteral("imprimir"))) return;
        Registros->setFocus();
        Imprime_Documento(QStringLiteral("P"));
    }
}

// ---------------------------------------------------------------------------------------------
// Saving and authorising

void DocumentoInventario::Botones_ButtonClick(const QString& clave)
{
    if (!Botones->isEnabled()) return;
    if (clave == QLatin1String("Cancelar")) {
        // Reloading the selected row discards what was typed; the switch to viewing comes after
        // it.
        Registros_ItemClick(Registros->Seleccionado());
        Consulta_Registro();
        return;
    }
    if (clave != QLatin1String("Aceptar") || Modo_Forma < 1 || Modo_Forma > 3) return;
    Graba_Documento();
}

// Runs one save from start to finish. A delete only asks for confirmation; the other modes check
// the dates and header and move the line still in the entry boxes into the grid. Then the
// transaction is run, the list is refilled and, unless the document was deleted, it is reopened
// for modification.
void DocumentoInventario::Graba_Documento()
{
    if (Modo_Forma == 2) {
        if (!Confirma_Eliminar_Documento(d->def.articulo + QLatin1Char(' ') + lblNUMERO->text().toLower(), NUMERO->text())) return;
        CANTIDAD->clear();
    } else {
        if (!Fechas_Validas(this)) return;
        for (QDateEdit* fecha : {FECHA, FECHA_CONTABILIDAD}) {
            // isVisibleTo tells whether the field would show within the form, so a company without
            // accounting dates is never asked for one.
            if (fecha->isVisibleTo(this) && Sin_Fecha(fecha)) {
                QApplication::beep();
                fecha->setFocus();
                return;
            }
        }
        if (!Valida_Encabezado()) return;
        // A typed product is added to the grid, while a quantity typed alone replaces that of the
        // current product. If the line already holds 5 and 3 is typed, the first case gives 8 and
        // the second 3.
        if (!PRODUCTO->text().trimmed().isEmpty()) {
            Resuelve_Producto();
            // The typed text matched no product, so the save stops before anything is written.
            if (Producto_Actual.isEmpty()) {
                PRODUCTO->setFocus();
                return;
            }
            if (!Valida_Linea()) return;
            Linea_Grid(false);
        } else if (!Cantidad_Tecleada().isEmpty()) {
            if (Producto_Actual.isEmpty()) {
                Muestra_Error(QStringLiteral("Indique el producto a trabajar"));
                PRODUCTO->setFocus();
                return;
            }
            Linea_Grid(true);
        }
    }
    if (!Graba_Transaccion()) {
        // The refused line is shown once the save is undone: leaving a box may ask the database.
        if (d->fila_rechazada > 0) Activa_Celda(DETALLE, d->fila_rechazada, 1);
        return;
    }
    // Both are kept now, since Limpiar empties or replaces the number and the refills below can
    // change the mode.
    const QString grabado = NUMERO->text().trimmed();
    const int modo = Modo_Forma;
    Limpiar();
    if (!Compara_Columnas(Registros)) Datos_seleccion();
    if (Pendiente->isChecked()) {
        QSignalBlocker bloqueo(Registros);
        Llena_Lista(Registros, Tabla_Forma, Condicion_Forma, mnuSearch->Columnas_Forma);
    } else {
        // Ticking the box runs its handler, which reloads the list and moves through it; that can
        // alter Modo_Forma, so the mode of this save is put back.
        Pendiente->setChecked(true);
        Modo_Forma = modo;
    }
    if (modo == 2) {
        {
            // Signals are blocked while selecting, so the record is loaded once, by the explicit
            // call that follows.
            QSignalBlocker bloqueo(Registros);
            Selecciona_Item(Registros, QString(), 0, false, QStringLiteral("1"));
        }
        Registros_ItemClick(Registros->Seleccionado());
        return;
    }
    {
        QSignalBlocker bloqueo(Registros);
        Selecciona_Item(Registros, grabado, 0, true, QString());
    }
    // Going through viewing and then the toolbar's command applies the usual checks for modifying
    // and loads the lines just saved. A new document thus continues in mode 3, which
    // Intercambia_Documento relies on.
    Modo_Forma = 4;
    Opciones_ButtonClick(QStringLiteral("Modificar"));
    PRODUCTO->setFocus();
}

// The steps depend on their order: a new document gets its number first, lines are deleted before
// their header, and new lines are written after it. The first failure stops the chain, and leaving
// without Confirma undoes what was already done.
bool DocumentoInventario::Graba_Transaccion()
{
    Transaccion transaccion;
    if (!transaccion.Abierta()) return false;
    if (Modo_Forma == 1 && !CORR_Doc()) return false;
    return Elimina_DET() && Ejecuta_ABC(Modo_Forma, Tabla_Forma, Parametros_ABC()) && Graba_DET() && transaccion.Confirma();
}

bool DocumentoInventario::Valida_Linea()
{
    QString mensaje;
    // Valida_Requerido answers true when the field is missing, hence the return of false. The
    // current location and unit are taken over only after both have passed.
    if (Valida_Requerido(UM, nullptr, 0, false, mensaje, false)) return false;
    if (Valida_Requerido(UBICACION, nullptr, 0, false, mensaje, true)) return false;
    Ubicacion_Actual = Extrae_Codigo(UBICACION).trimmed();
    UM_Actual = UM->text().trimmed();
    return true;
}

bool DocumentoInventario::CORR_Doc()
{
    // An empty result counts as a failure, since a document cannot be saved without a number.
    // Later statements read NUMERO, so it is replaced here, inside the transaction.
    if (!Abre_Consulta(Consulta_Correlativo()) || Resultado_BD().Fin()) return false;
    NUMERO->setText(Formatea_Campo(1).trimmed());
    return true;
}

bool DocumentoInventario::Elimina_DET()
{
    // Other modes leave the stored lines alone; Graba_DET writes only those that changed.
    if (Modo_Forma != 2) return true;
    if (d->def.llave2.isEmpty())
        return Ejecuta_Parametros(QStringLiteral("Delete From ") + d->def.tabla_detalle + QStringLiteral(" Where CODIGO_EMPRESA = $1 And ")
                                      + d->def.llave1 + QStringLiteral(" = $2 And ") + d->def.numero + QStringLiteral(" = $3::numeric"),
                                  {Empresa_Actual(), Codigo_Llave1(), NUMERO->text().trimmed()});
    // The second key takes $3 and moves the document number to $4.
    return Ejecuta_Parametros(QStringLiteral("Delete From ") + d->def.tabla_detalle + QStringLiteral(" Where CODIGO_EMPRESA = $1 And ")
                                  + d->def.llave1 + QStringLiteral(" = $2 And ") + d->def.llave2 + QStringLiteral(" = $3 And ")
                                  + d->def.numero + QStringLiteral(" = $4::numeric"),
                              {Empresa_Actual(), Codigo_Llave1(), Codigo_Llave2(), NUMERO->text().trimmed()});
}

QString DocumentoInventario::Pregunta_Autoriza(const QString& numero) const
{
    return QStringLiteral("Está seguro de autorizar el ") + d->def.documento + QStringLiteral(": ") + numero
        + QStringLiteral("?  Esta operación NO TIENE REVERSION.");
}

void DocumentoInventario::Autoriza_mov()
{
    const QString numero = NUMERO->text().trimmed();
    // Any answer but yes leaves the document as it is.
    if (Muestra_Confirmacion(Pregunta_Autoriza(numero), false) != Boton_Si) return;
    if (!Ejecuta_SQL(Sentencia_Autoriza())) {
        Muestra_Error(QStringLiteral("No se pudo autorizar el documento: ") + numero);
        return;
    }
    Imprime_Documento(QStringLiteral("I"));
    if (!Compara_Columnas(Registros)) Datos_seleccion();
    {
        QSignalBlocker bloqueo(Registros);
        Llena_Lista(Registros, Tabla_Forma, Condicion_Forma, mnuSearch->Columnas_Forma);
    }
    Consulta_Registro();
    // The authorised document is in the refilled list only if its state is ticked; otherwise there
    // is no row to select.
    if (Autorizado->isChecked()) {
        QSignalBlocker bloqueo(Registros);
        Selecciona_Item(Registros, numero, 0, true, QString());
    }
}

// ---------------------------------------------------------------------------------------------
// Lines

void DocumentoInventario::Define_Grid()
{
    // The shared count restarts before the document adds its columns. Its last column must be the
    // change mark, because the code finds it through MaxCols().
    Total_Columnas_Grid = 0;
    Define_Columnas_Grid();
    Configura_Grid(DETALLE, objectName(), false, false, true, false, false, true, true, 0);
    DETALLE->Asigna_MaxRows(0);
}

void DocumentoInventario::LeerDatos()
{
    // The rows are dropped even when there is no number, so that no lines of the previous document
    // remain.
    DETALLE->Asigna_MaxRows(0);
    if (NUMERO->text().trimmed().isEmpty()) return;
    Lee_Lineas();
}

// Merges the entry into the grid. If Es_Linea_Actual recognises a row, its quantity is replaced or
// increased; otherwise a new row is added at the end and the entry boxes are cleared. Either way
// the row is marked for saving.
void DocumentoInventario::Linea_Grid(bool reemplaza)
{
    const int col = Columna_Cantidad();
    const int graba = DETALLE->MaxCols();
    const QString cantidad = Cantidad_Tecleada();
    for (int fila = 1; fila <= DETALLE->MaxRows(); ++fila) {
        if (!Es_Linea_Actual(fila)) continue;
        DETALLE->Asigna_Texto(col, fila, reemplaza ? cantidad : Suma_Cantidades(DETALLE->Celda_Texto(col, fila), cantidad));
        DETALLE->Asigna_Texto(graba, fila, QStringLiteral("*"));
        // The first matching row is enough; going on would count the quantity again in a
        // duplicate.
        return;
    }
    const int fila = DETALLE->MaxRows() + 1;
    // The row must exist before its cells can be filled.
    DETALLE->Asigna_MaxRows(fila);
    Llena_Linea_Nueva(fila);
    DETALLE->Asigna_Texto(graba, fila, QStringLiteral("*"));
    Limpiar_Det();
}

// Product, description and unit always take columns 1 to 3, and Del_DET and the product button
// read the product from column 1. The quantity's column varies by document.
void DocumentoInventario::Asigna_Producto_Linea(int fila, const QString& producto, const QString& descripcion, const QString& um,
                                                const QString& cantidad, int decimales)
{
    const int col = Columna_Cantidad();
    DETALLE->Asigna_Texto(1, fila, producto);
    DETALLE->Asigna_Texto(2, fila, descripcion);
    DETALLE->Asigna_Texto(3, fila, um);
    DETALLE->Asigna_Numero(col, fila, cantidad, decimales);
}

bool DocumentoInventario::Graba_DET()
{
    // In delete mode Elimina_DET has already removed the lines.
    if (Modo_Forma == 2) return true;
    const int graba = DETALLE->MaxCols();
    d->fila_rechazada = 0;
    QList<int> filas;
    // Only marked rows are sent: if row 2 alone of three changed, filas holds just 2. With none
    // marked the save succeeds without writing a line.
    for (int fila = 1; fila <= DETALLE->MaxRows(); ++fila)
        if (DETALLE->Celda_Texto(graba, fila) == QLatin1String("*")) filas << fila;
    return filas.isEmpty() || Graba_Filas(filas, d->fila_rechazada);
}

// Stops at the first refused row and reports it through rechazada, so that the cursor can be
// placed there. The rows written before it are undone with the transaction.
bool DocumentoInventario::Graba_Filas(const QList<int>& filas, int& rechazada)
{
    for (const int fila : filas) {
        if (!Graba_Linea(fila)) {
            rechazada = fila;
            return false;
        }
    }
    return true;
}

bool DocumentoInventario::Del_DET()
{
    const int fila = DETALLE->ActiveRow();
    // There may be no active row, or one past the end; neither can be deleted.
    if (fila < 1 || fila > DETALLE->MaxRows()) return false;
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de eliminar el producto: ") + DETALLE->Celda_Texto(1, fila).trimmed()
                                 + QStringLiteral("?"),
                             false)
        != Boton_Si)
        return false;
    // The result decides whether the grid drops the row, so a failed delete leaves it visible.
    return Borra_Linea(fila);
}

void DocumentoInventario::Resuelve_Producto() { d->entrada->Resuelve_Producto(); }

void DocumentoInventario::Llena_Ubicaciones(const QString& bodega, QComboBox* combo, bool activas)
{
    // A null combo stands for the form's own location box; others can be filled with the same
    // query.
    if (!combo) combo = UBICACION;
    const QSignalBlocker bloqueo(combo);
    combo->clear();
    if (!bodega.isEmpty())
        for (const QStringList& fila : Lee_Filas(QStringLiteral("Select CODIGO_UBICA, DESCRIPCION_UBICA From IN_UBICACION Where "
                                                                "CODIGO_EMPRESA = ")
                                                 + Literal_Empresa() + QStringLiteral(" And CODIGO_BODEGA = ") + Convierte_Texto_SQL(bodega)
                                                 + (activas ? QStringLiteral(" And ESTADO_UBICA = 'A'") : QString())))
            if (fila.size() >= 2) combo->addItem(fila[0].trimmed() + QStringLiteral(": ") + fila[1].trimmed());
    // A single location is chosen at once. With none or several the box is left without a choice,
    // so the user has to pick one and Valida_Linea can detect that it is missing.
    combo->setCurrentIndex(combo->count() == 1 ? 0 : -1);
    if (combo->count() != 1 && combo->isEditable()) combo->setEditText(QString());
}

QString DocumentoInventario::Literal_Observacion()
{
    QString observacion = OBSERVACION->toPlainText();
    const QString literal = Convierte_Texto_SQL(observacion);
    // Convierte_Texto_SQL may alter the text it is given; the box is then updated so that it shows
    // what is really saved.
    if (observacion != OBSERVACION->toPlainText()) OBSERVACION->setPlainText(observacion);
    return literal;
}

void DocumentoInventario::Define_Columna_Detalle(const QString& titulo, const char* ancho, const char* tipo, const char* largo,
                                                 const char* decimales, bool oculta, bool bloqueada)
{
    Define_Columna_Grid(titulo, QLatin1String(ancho), false, QLatin1String(tipo), false, QLatin1String(largo), QLatin1String(decimales),
                        oculta, bloqueada, {}, {}, false, false, 0, false);
}

void DocumentoInventario::Abre_Lista_Producto()
{
    if (Modo_Forma != 1 && Modo_Forma != 3) return;
    // The chosen code makes the line at once, as a typed one would with Aceptar.
    if (Elige_Producto_Linea(this, PRODUCTO, [this] { Form_Activate(); })) Botones_ButtonClick(QStringLiteral("Aceptar"));
}

void DocumentoInventario::Abre_Lista_UM()
{
    // As with the product list, choosing a unit is accepted straight away, and only while adding
    // or modifying.
    if (Modo_Forma != 1 && Modo_Forma != 3) return;
    if (Elige_UM_Linea(this, PRODUCTO, UM, [this] { Form_Activate(); })) Botones_ButtonClick(QStringLiteral("Aceptar"));
}

// ---------------------------------------------------------------------------------------------
// Keys, events, layout, closing

QAction* DocumentoInventario::Agrega_CONPROD(const QString& clave, const QString& digito, const QString& ayuda,
                                             const QString& imagen)
{
    // The caption is exactly an ampersand and the digit. Form_KeyDown compares it with the Alt key
    // pressed, so a longer caption would lose its shortcut.
    QAction* boton = Agrega_Boton(CONPROD, clave, QLatin1Char('&') + digito);
    boton->setToolTip(ayuda);
    boton->setIcon(Imagen_Catalogo(imagen));
    CONPROD->show();
    return boton;
}

void DocumentoInventario::Agrega_Producto()
{
    Agrega_Boton_Producto(CONPROD);
    CONPROD->show();
}

void DocumentoInventario::Pulsa_CONPROD(const QString& clave)
{
    // Every document's product button shows the typed product or the active line's.
    if (clave == QLatin1String("producto")) {
        Consulta_Producto_Linea(PRODUCTO, QStringLiteral("INVT"), DETALLE, 1, Aviso_Sin_Producto());
        return;
    }
    // The remaining keys belong to each document, which handles them in its own method.
    CONPROD_ButtonClick(clave);
}

void DocumentoInventario::Agrega_Intercambio()
{
    d->exportar = Agrega_CONPROD(QStringLiteral("exportar"), QStringLiteral("3"), QStringLiteral("Exportar a archivo de captura"),
                                 QStringLiteral("CUSTOM12"));
    d->importar = Agrega_CONPROD(QStringLiteral("importar"), QStringLiteral("4"), QStringLiteral("Importar de archivo de captura"),
                                 QStringLiteral("CUSTOM11"));
    Habilita_Intercambio();
    // The buttons depend on the state as well as the mode, so they are also refreshed when another
    // document's state is shown.
    connect(ESTADO, &QComboBox::currentIndexChanged, this, [this] { Habilita_Intercambio(); });
}

void DocumentoInventario::Habilita_Intercambio()
{
    // Documents without file exchange have neither button; as both are created together, testing
    // one is enough.
    if (!d->exportar) return;
    const bool habilita = ESTADO->currentText().startsWith(QLatin1Char('P')) && (Modo_Forma == 1 || Modo_Forma == 3);
    d->exportar->setEnabled(habilita);
    d->importar->setEnabled(habilita);
}

void DocumentoInventario::Intercambia_Documento(const QString& clave, const QString& tipo, const QString& documento)
{
    if (Modo_Forma == 4) return;
    if (NUMERO->text().trimmed().isEmpty()) {
        // The article in the definition also decides the gender of the message: "la" gives "una
        // ... válida", anything else "un ... válido".
        const bool la = d->def.articulo == QLatin1String("la");
        Muestra_Error(QStringLiteral("Debe utilizar ") + (la ? QStringLiteral("una ") : QStringLiteral("un ")) + documento
                      + (la ? QStringLiteral(" válida, para poder ") : QStringLiteral(" válido, para poder ")) + clave
                      + QStringLiteral(" información."));
        return;
    }
    if (Modo_Forma == 1) {
        if (Muestra_Confirmacion(QStringLiteral("Se detectó que no ha grabado ") + d->def.articulo + QLatin1Char(' ') + documento
                                     + QStringLiteral(", para ") + clave
                                     + QStringLiteral(" tienen que grabar la información, desea hacerlo ahora?"),
                                 false)
            != Boton_Si)
            return;
        Botones_ButtonClick(QStringLiteral("Aceptar"));
        // A successful save reopens the document in modify mode, so still being in mode 1 means
        // that it was not saved.
        if (Modo_Forma == 1) {
            Muestra_Aviso(QStringLiteral("Se detecto que NO logró grabar la información, ingrese todos los valores y vuelva a intentar"));
            return;
        }
    }
    const bool importa = clave == QLatin1String("importar");
    // value() gives an empty string for a missing key, so a document may return fewer than three.
    const QStringList llaves = Llaves_Captura();
    // Only a successful import changes the stored lines, so only then are they read again.
    if (Intercambia_Captura(tipo, llaves.value(0), llaves.value(1), llaves.value(2),
                            importa ? QStringLiteral("I") : QStringLiteral("E"), this)
        && importa)
        LeerDatos();
}

QStringList DocumentoInventario::Llaves_Captura() const { return {Codigo_Llave1(), Codigo_Llave2(), NUMERO->text().trimmed()}; }

void DocumentoInventario::Form_KeyDown(int& tecla, int shift)
{
    const QString letra = Traduce_Tecla_Alt(tecla, shift);
    for (QAction* boton : CONPROD->actions()) {
        if (!letra.isEmpty() && boton->text() == QLatin1Char('&') + letra) {
            // A zero key marks the press as used. It is swallowed even if the button is disabled,
            // so the digit does not act elsewhere.
            tecla = 0;
            if (boton->isEnabled()) Pulsa_CONPROD(Clave_Boton(boton).toLower());
            return;
        }
    }
    if ((Modo_Forma == 1 || Modo_Forma == 3) && Es_Tecla_Numerica(tecla)) {
        QWidget* foco = QApplication::focusWidget();
        // These places take the numeric keys themselves; anywhere else the digits are directed to
        // the quantity, so a count can be typed without moving the focus.
        if (foco && (foco == CANTIDAD || foco == DETALLE || DETALLE->isAncestorOf(foco) || Teclado_Propio(foco))) return;
        Atiende_Teclado_Numerico(tecla, shift, CANTIDAD, Limpia_Cantidad, Producto_Actual);
        // Zero means the keypad handler used the key; otherwise the base class still gets its
        // turn.
        if (tecla == 0) return;
    }
    FormaCatalogo::Form_KeyDown(tecla, shift);
}

bool DocumentoInventario::eventFilter(QObject* objeto, QEvent* evento)
{
    const auto tipo = evento->type();
    if (tipo == QEvent::KeyPress && objeto == OBSERVACION) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // Enter is swallowed so that the remarks remain a single paragraph.
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) return true;
    }
    if (tipo == QEvent::FocusIn) {
        // The selection waits until the event has been handled, or the click that gave the focus
        // would undo it. Passing the box as context cancels the call if the box is destroyed
        // first.
        if (objeto == OBSERVACION) QTimer::singleShot(0, OBSERVACION, [this] { OBSERVACION->selectAll(); });
        else if (auto* caja = qobject_cast<QLineEdit*>(objeto)) QTimer::singleShot(0, caja, [caja] { Selecciona_Texto(caja); });
    }
    return FormaCatalogo::eventFilter(objeto, evento);
}

int DocumentoInventario::Ancho_Etiquetas() const
{
    // The captions' column is as wide as the longer key caption needs in the user's font.
    return std::max({Pixeles(Ancho_Etiqueta), d->lblLlave1->sizeHint().width(), d->lblLlave2->sizeHint().width()});
}

// At least 1400 twips, so that short captions still line up.
int DocumentoInventario::Ancho_Casilla(const QCheckBox* casilla) { return std::max(Pixeles(1400), casilla->sizeHint().width()); }

int DocumentoInventario::Ancho_Minimo_Lista() const
{
    int casilla = 0;
    for (const QCheckBox* c : Filtros) casilla = std::max(casilla, Ancho_Casilla(c));
    // The key drop-downs above the list are as wide as it.
    int llave = 0;
    if (!d->def.combo1.isEmpty()) llave = Ancho_Combo(Llave1);
    if (!d->def.combo2.isEmpty()) llave = std::max(llave, Ancho_Combo(Llave2));
    // The list must be wide enough for its own contents, the captions plus the widest box, and the
    // captions plus the widest key. With captions of 100, a box of 95 and a key of 150 the last
    // part asks for 250.
    return std::max({FormaCatalogo::Ancho_Minimo_Lista(), Ancho_Etiquetas() + casilla, Ancho_Etiquetas() + llave});
}

void DocumentoInventario::Form_Resize()
{
    // The base class places the list first; the selectors are measured from its position and
    // width.
    FormaCatalogo::Form_Resize();
    const int ancho = Registros->width();
    const int etiqueta = Ancho_Etiquetas();
    const int alto = Pixeles(Alto_Selector - 30);
    // Starts at the top of the strip reserved above the list. Each visible key moves y down by 345
    // twips, so with two keys the boxes begin 690 twips lower.
    int y = Registros->y() - Pixeles(Alto_Sobre_Lista);
    const int x = Registros->x();
    if (!d->def.combo1.isEmpty()) {
        d->lblLlave1->setGeometry(x, y, etiqueta, alto);
        Llave1->setGeometry(x + etiqueta, y, std::max(ancho - etiqueta, Pixeles(600)), alto);
        y += Pixeles(Alto_Selector);
    }
    if (!d->def.combo2.isEmpty()) {
        d->lblLlave2->setGeometry(x, y, etiqueta, alto);
        Llave2->setGeometry(x + etiqueta, y, std::max(ancho - etiqueta, Pixeles(600)), alto);
        y += Pixeles(Alto_Selector);
    }
    Coloca_Filtros(d->lblFILTRO, Filtros, y, etiqueta);
}

void DocumentoInventario::Coloca_Filtros(QWidget* etiqueta, const std::vector<QCheckBox*>& casillas, int y, int ancho_etiqueta)
{
    // QRect::right() is the last column inside the rectangle, hence the 1 added to get the edge.
    const int x = Registros->x(), derecha = Registros->geometry().right() + 1;
    const int alto = Pixeles(Alto_Selector - 30);
    etiqueta->setGeometry(x, y, ancho_etiqueta, alto);
    int columna = x + ancho_etiqueta;
    for (QCheckBox* casilla : casillas) {
        const int ancho = Ancho_Casilla(casilla);
        // A box wraps when it would pass the list's edge, but the first in a row never does,
        // however narrow the list. With x 0, captions of 100, boxes of 95, a gap of 7 and an edge
        // at 250, the second would span 202 to 297 and so starts a new row at 100.
        if (columna > x + ancho_etiqueta && columna + ancho > derecha) {
            columna = x + ancho_etiqueta;
            y += Pixeles(Alto_Selector);
        }
        casilla->setGeometry(columna, y, ancho, alto);
        columna += ancho + Pixeles(100);
    }
}

void DocumentoInventario::Form_Unload()
{
    FormaCatalogo::Form_Unload();
    Guarda_Anchos_Grid(DETALLE, objectName(), true);
    // The keys and boxes are stored under the names Define_Sel reads, so the form opens next time
    // with the same selection. An unused key is not written.
    if (!d->def.combo1.isEmpty()) Guarda_Configuracion(Seccion(), d->def.config1, Codigo_Llave1());
    if (!d->def.combo2.isEmpty()) Guarda_Configuracion(Seccion(), d->def.config2, Codigo_Llave2());
    for (std::size_t i = 0; i < Filtros.size(); ++i)
        Guarda_Configuracion(Seccion(), d->def.filtros[i].clave, Filtros[i]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}
