// The return-voucher screen: the list of the company's vouchers by state, the header of the shown
// voucher, the modes and the toolbar, the keys and the customer. The lines, the save, the
// authorisation and the printing are in selVALE_DEV_PV_lineas.cpp.
#include "pos/cash/selVALE_DEV_PV.h"

#include "documents/PiezasDocumento.h"
#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/forms/FormaLista.h"
#include "frame/ui/Busqueda.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Multilinea.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "pos/FUN_PV_PRODUCTO.h"
#include "pos/cash/selVALE_DEV_PV_privado.h"
#include "pos/frmMenu.h"
#include "pos/lisCLIENTE_PV.h"
#include "pos/sale/ListasValores_PV.h"
#include "products/EntradaLinea.h"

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
#include <QToolBar>
#include <QVBoxLayout>

using KVL_PV::frmMenu_PV;

namespace {

// Height (twips) of the state ticks above the list.
// The caption of the states and each state box, one under another: the list beside the wide
// detail frame is narrow.
constexpr int Alto_Filtros_Vale = 3 * 330;

// Indexed by Modo_Forma: 1 adds, 2 deletes, 3 modifies, 4 consults. Entry 0 is a filler so that
// the mode needs no offset; Set_mantenimiento turns away values outside 1 to 4 before it indexes
// here.
const QString Caption_Modo_Vale[] = {QString(), QStringLiteral("Agregando"), QStringLiteral("Eliminando"),
                                QStringLiteral("Modificando"), QStringLiteral("Consultando")};

// List columns read when a voucher is shown (from 1).
enum { Lis_Numero = 1, Lis_Fecha = 2, Lis_Cliente = 3, Lis_Observacion = 4, Lis_Valor = 5, Lis_Saldo = 6, Lis_Estado = 9 };

// The name of a customer code of the company. A code may stand on several rows (one per tax
// identity): one name, always the same, is shown.
QString Nombre_Cliente(const QString& codigo)
{
    // Gives SQL text, not the name itself. Datos_seleccion embeds it as a subquery tied to
    // E.CODIGO_CLIENTE and Cliente_Change runs it as a whole statement. The code is pasted in as
    // it comes, so callers pass a column or an already converted number. Min without Group By
    // yields exactly one row, which a subquery used as a value needs.
    return QStringLiteral("Select Min(C.NOMBRE_FACTURA) From PV_CLIENTE C Where C.CODIGO_EMPRESA = ") + Literal_Empresa()
        + QStringLiteral(" And C.CODIGO_CLIENTE = ") + codigo;
}

// Both ends count: 96 and 105 pass, 95 and 106 do not.
bool Es_Tecla_Numerica_Vale(int tecla) { return (tecla >= 96 && tecla <= 105) || tecla == Tecla_Decimal; }

// Null when there is no main form or it is of another class, so callers test the result before
// using it.
frmMenu_PV* Menu_PV_Vale() { return Forma_Principal ? dynamic_cast<frmMenu_PV*>(Forma_Principal) : nullptr; }

// A caption on the coloured strip the frame's fields wear.
QLabel* Etiqueta(QWidget* padre, const QString& nombre, const QString& texto, QWidget* amigo)
{
    QLabel* lbl = Nueva_Etiqueta(padre, nombre, texto, amigo);
    // The fixed height keeps a caption from stretching when its row is taller, as beside the
    // observations box.
    lbl->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return lbl;
}

QComboBox* Lista(QWidget* padre, const char* nombre)
{
    auto* combo = new QComboBox(padre);
    combo->setObjectName(QLatin1String(nombre));
    return combo;
}

}  // namespace

// The private part is made in the initialiser list because both Construye_ functions store widgets
// in it.
selVALE_DEV_PV::selVALE_DEV_PV(QWidget* parent)
    : FormaCatalogo(QStringLiteral("selVALE_DEV_PV"), QStringLiteral("Vales por devolución de mercadería"), parent),
      d(std::make_unique<Privado>())
{
    // The main window decides who opens the form; any user who has it may work in it.
    Derecho_Forma.clear();
    resize(Pixeles(13800), Pixeles(8400));
    // The frame ends at 5760 + 7900 = 13660 across and 900 + 7300 = 8200 down, just inside the
    // 13800 by 8400 form; the 5760 to its left are what the list has.
    Mantenimiento->setGeometry(Pixeles(5760), Pixeles(900), Pixeles(7900), Pixeles(7300));
    // The keys of these two buttons come back in Opcion_Extra and are compared there as text;
    // Define_Sel also finds Autorizar by its key.
    Agrega_Opcion(QStringLiteral("Autorizar"), QStringLiteral("Autori&zar"), QStringLiteral("Z"));
    Agrega_Opcion(QStringLiteral("Listado"), QStringLiteral("Imp &Doc."), QStringLiteral("D"));

    // The first text of each state is the name by which Casilla finds its tick box below, so the
    // two must stay equal.
    filtros_ = new FiltrosDocumento(this, {{QStringLiteral("Pendiente"), QStringLiteral("Pendientes"), QStringLiteral("P"),
                                            QStringLiteral("Pnd"), QStringLiteral("1")},
                                           {QStringLiteral("Autorizado"), QStringLiteral("Autorizados"), QStringLiteral("A"),
                                            QStringLiteral("Aut"), QStringLiteral("0")}});
    filtros_->Solo_Estados();
    filtros_->Capa_Estados()->setDirection(QBoxLayout::TopToBottom);
    Sobre_Lista = filtros_;
    Pendiente = filtros_->Casilla(QStringLiteral("Pendiente"));
    Autorizado = filtros_->Casilla(QStringLiteral("Autorizado"));
    connect(filtros_, &FiltrosDocumento::Cambio, this, [this] { ActualizaLista(); });
    // 3 * 330 = 990 twips are kept free above the list; Form_Resize puts the filter panel into
    // that gap.
    Alto_Sobre_Lista = Alto_Filtros_Vale;

    // Both halves must exist before a mode is set: Set_mantenimiento and Limpiar use fields of the
    // header and of the lines without testing for null.
    Construye_Encabezado();
    Construye_Lineas();
    Agrega_Nota(QStringLiteral("** Shift+Del = Elimina línea"));
}

// Defined here, where Privado is a complete type; the unique_ptr in the header could not destroy
// it from the forward declaration alone.
selVALE_DEV_PV::~selVALE_DEV_PV() = default;

// Each field is created before its caption, because the caption takes the field as its partner.
// Creation order is also Qt's default tab order, so moving these blocks changes the way the user
// walks through the header.
void selVALE_DEV_PV::Construye_Encabezado()
{
    auto* cabecera = new QWidget(Mantenimiento);
    cabecera->setObjectName(QStringLiteral("Cabecera"));
    auto* g = new QGridLayout(cabecera);
    g->setContentsMargins(0, 0, 0, 0);
    g->setVerticalSpacing(2);
    NUMERO_VALE = Nueva_Etiqueta_Valor(cabecera, QStringLiteral("NUMERO_VALE"));
    lblNUMERO_VALE = Etiqueta(cabecera, QStringLiteral("lblNUMERO_VALE"), QStringLiteral("No. Vale :"), NUMERO_VALE);
    FECHA_VALE = Nueva_Fecha(cabecera, QStringLiteral("FECHA_VALE"), false);
    d->MASK = new QLabel(cabecera);
    d->MASK->setObjectName(QStringLiteral("MASK0"));
    CODIGO_CLIENTE = new QLineEdit(cabecera);
    CODIGO_CLIENTE->setObjectName(QStringLiteral("CODIGO_CLIENTE"));
    CODIGO_CLIENTE->setAlignment(Qt::AlignRight);
    Opciones_Numero entero;
    entero.es_largo = true;
    entero.conserva_vacio = true;
    Configura_Numero(CODIGO_CLIENTE, entero);
    // Ten digits match the list, whose customer column pads the code to 10 characters and from
    // which Registros_ItemClick cuts the first 10. Ten digits may exceed 32 bits, hence toLongLong
    // in CONLIS_DblClick.
    CODIGO_CLIENTE->setMaxLength(10);
    desCLIENTE = new QLabel(cabecera);
    desCLIENTE->setObjectName(QStringLiteral("desCLIENTE"));
    d->lblCODIGO_CLIENTE = Etiqueta(cabecera, QStringLiteral("lblCODIGO_CLIENTE"), QStringLiteral("Cliente :"), CODIGO_CLIENTE);
    // Not added to the grid layout: eventFilter places it again whenever the customer caption
    // moves or changes size.
    d->CONLIS_CLIENTE = Nueva_Imagen_Lista(cabecera, 2);
    OBSERVACION_VALE = new QPlainTextEdit(cabecera);
    OBSERVACION_VALE->setObjectName(QStringLiteral("OBSERVACION_VALE"));
    // Tab leaves the box instead of entering a tab character; the Enter keys are swallowed in
    // eventFilter.
    OBSERVACION_VALE->setTabChangesFocus(true);
    OBSERVACION_VALE->setFixedHeight(Pixeles(435));
    Limita_Largo(OBSERVACION_VALE, 255);
    ESTADO_VALE = Lista(cabecera, "ESTADO_VALE");
    ESTADO_VALE->setEnabled(false);
    ESTADO_VALE->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    VALOR_VALE = Nueva_Etiqueta_Valor(cabecera, QStringLiteral("VALOR_VALE"), Qt::AlignRight | Qt::AlignVCenter);
    SALDO_VALE = Nueva_Etiqueta_Valor(cabecera, QStringLiteral("SALDO_VALE"), Qt::AlignRight | Qt::AlignVCenter);

    g->addWidget(lblNUMERO_VALE, 0, 0);
    g->addWidget(NUMERO_VALE, 0, 1);
    g->addWidget(Etiqueta(cabecera, QStringLiteral("lblFECHA_VALE"), QStringLiteral("Fecha :"), FECHA_VALE), 0, 2);
    g->addWidget(FECHA_VALE, 0, 3);
    g->addWidget(d->MASK, 0, 4);
    g->addWidget(d->lblCODIGO_CLIENTE, 1, 0);
    g->addWidget(CODIGO_CLIENTE, 1, 1);
    g->addWidget(desCLIENTE, 1, 2, 1, 4);
    g->addWidget(Etiqueta(cabecera, QStringLiteral("lblOBSERVACION_VALE"), QStringLiteral("Observaciones :"), OBSERVACION_VALE), 2, 0);
    g->addWidget(OBSERVACION_VALE, 2, 1, 1, 5);
    g->addWidget(Etiqueta(cabecera, QStringLiteral("lblESTADO_VALE"), QStringLiteral("Estado :"), ESTADO_VALE), 3, 0);
    g->addWidget(ESTADO_VALE, 3, 1);
    g->addWidget(Etiqueta(cabecera, QStringLiteral("lblVALOR_VALE"), QStringLiteral("Monto total :"), VALOR_VALE), 3, 2);
    g->addWidget(VALOR_VALE, 3, 3);
    g->addWidget(Etiqueta(cabecera, QStringLiteral("lblSALDO_VALE"), QStringLiteral("Disponible :"), SALDO_VALE), 3, 4);
    g->addWidget(SALDO_VALE, 3, 5);
    g->setColumnStretch(5, 1);
    Agrega_Detalle(cabecera, false);

    // textChanged fires for typing and for setText alike, so the name also follows when a row of
    // the list, the customer list or Limpiar changes the code.
    connect(CODIGO_CLIENTE, &QLineEdit::textChanged, this, [this] { Cliente_Change(); });
    for (QObject* o : std::initializer_list<QObject*>{CODIGO_CLIENTE, desCLIENTE, d->lblCODIGO_CLIENTE, d->CONLIS_CLIENTE,
                                                      OBSERVACION_VALE})
        o->installEventFilter(this);
}

void selVALE_DEV_PV::Construye_Lineas()
{
    auto* frmDET = new QGroupBox(QStringLiteral("Detalle del movimiento"), Mantenimiento);
    frmDET->setObjectName(QStringLiteral("frmDET"));
    auto* capa = new QVBoxLayout(frmDET);
    auto* g = new QGridLayout;
    g->setVerticalSpacing(2);
    capa->addLayout(g);
    CODIGO_BODEGA = Lista(frmDET, "CODIGO_BODEGA");
    UBICACION = Lista(frmDET, "UBICACION");
    PORCENTAJE_APLICADO = new QLineEdit(frmDET);
    PORCENTAJE_APLICADO->setObjectName(QStringLiteral("PORCENTAJE_APLICADO"));
    PORCENTAJE_APLICADO->setAlignment(Qt::AlignRight);
    PORCENTAJE_APLICADO->setMaxLength(7);
    // Shown, not typed: Define_Sel fills it from the company's parameters.
    PORCENTAJE_APLICADO->setReadOnly(true);
    VALOR_MOTIVO = Lista(frmDET, "VALOR_MOTIVO");
    d->entrada = new EntradaLinea(frmDET, QStringLiteral("Producto a incluir en movimiento :"), 0, 0);
    // A function rather than a value, so the entry sees the mode as it is at the moment it asks.
    d->entrada->Edita = [this] { return Modo_Forma == 1 || Modo_Forma == 3; };
    // The address is handed over, not a copy: the form and the entry work on the same current
    // product.
    d->entrada->Producto_Actual = &Producto_Actual;
    d->entrada->Resuelve = [this] { Producto_LostFocus(); };
    d->entrada->Decimales = [this] { return Decimales_Producto_PV(Producto_Actual, QStringLiteral("C")).toInt(); };
    // Turns the entry's flag into the index of CONLIS_DblClick: true gives 1, the units, and false
    // gives 0, the products.
    d->entrada->Abre_Lista = [this](bool unidad) { CONLIS_DblClick(unidad ? 1 : 0); };
    // These pointers are second names for the entry's own boxes; enabling or clearing them here
    // acts on the entry itself.
    PRODUCTO = d->entrada->PRODUCTO;
    desPRODUCTO = d->entrada->desPRODUCTO;
    UM = d->entrada->UM;
    CANTIDAD = d->entrada->CANTIDAD;
    ListasValores_PV::Campos campos;
    campos.PRODUCTO = PRODUCTO;
    campos.UM = UM;
    // The first callback goes through Botones_ButtonClick, so a save asked for by the lists meets
    // the same checks of buttons and mode as a click on Aceptar.
    d->listas = new ListasValores_PV(
        this, campos, [this] { Botones_ButtonClick(QStringLiteral("Aceptar")); }, [this] { Form_Activate(); });

    g->addWidget(Etiqueta(frmDET, QStringLiteral("lblCODIGO_BODEGA"), QStringLiteral("Bodega :"), CODIGO_BODEGA), 0, 0);
    g->addWidget(CODIGO_BODEGA, 0, 1);
    g->addWidget(Etiqueta(frmDET, QStringLiteral("lblUBICACION"), QStringLiteral("Ubicación :"), UBICACION), 0, 2);
    g->addWidget(UBICACION, 0, 3);
    g->addWidget(Etiqueta(frmDET, QStringLiteral("lblPORCENTAJE_APLICADO"), QStringLiteral("% Aplicable :"), PORCENTAJE_APLICADO), 1, 0);
    g->addWidget(PORCENTAJE_APLICADO, 1, 1);
    g->addWidget(Etiqueta(frmDET, QStringLiteral("lblVALOR_MOTIVO"), QStringLiteral("Estado en que devuelven la mercadería :"),
                          VALOR_MOTIVO),
                 1, 2);
    g->addWidget(VALOR_MOTIVO, 1, 3);
    d->entrada->Coloca(g, 2, 2);
    g->setColumnStretch(3, 1);
    DETALLE = new Grid(frmDET);
    DETALLE->setObjectName(QStringLiteral("DETALLE"));
    DETALLE->setAccessibleName(QStringLiteral("Detalle del movimiento"));
    capa->addWidget(DETALLE, 1);
    Agrega_Detalle(frmDET, true);

    // activated comes from a choice of the user, not from setCurrentIndex. Code that picks a
    // warehouse itself has to call CODIGO_BODEGA_Click as well, as Set_mantenimiento does.
    connect(CODIGO_BODEGA, &QComboBox::activated, this, [this] { CODIGO_BODEGA_Click(); });
    Conecta_Lineas();
}

// ---------------------------------------------------------------------------------------------
// Set-up and the list

void selVALE_DEV_PV::Define_Sel()
{
    d->MASK->setText(QStringLiteral("(") + Formato_Fecha.toUpper() + QStringLiteral(")"));
    {
        // Clearing and refilling moves the current index; the blocker keeps those passing changes
        // from listeners. The texts equal those of the Estado column in Datos_seleccion, by which
        // Registros_ItemClick selects the entry.
        const QSignalBlocker bloqueo(ESTADO_VALE);
        ESTADO_VALE->clear();
        ESTADO_VALE->addItems({QStringLiteral("P: Pendiente"), QStringLiteral("A: Autorizado")});
    }
    PORCENTAJE_APLICADO->setText(
        Obtiene_Valor(QStringLiteral("Select PORCENTAJE_DEVOLUCION\r  From PV_PARAMETRO\r Where CODIGO_EMPRESA = ") + Literal_Empresa())
            .trimmed());
    Define_Grid();
    FormaCatalogo::Define_Sel();
    // The ticks as the user left them; the list is read by the loading that follows.
    filtros_->Lee_Estados(windowTitle());
    // Built after the ticks are restored; done earlier, the condition would carry the states
    // ticked before that.
    Condicion_Forma = Cond_seleccion();
    // The button's place is looked up because the toolbar also holds other buttons. indexOf counts
    // from 0 and the call from 1: a button found at index 6 is passed as 7.
    Asigna_Imagen_Boton(Opciones, static_cast<int>(Opciones->actions().indexOf(Boton_Barra(Opciones, QStringLiteral("Autorizar")))) + 1,
                        QStringLiteral("CUSTOM9"));
    // Refresh_data is empty because the selectors are locked from here on; Form_Unload makes the
    // matching call with the form's name.
    if (frmMenu_PV* menu = Menu_PV_Vale()) menu->Bloquea_EMPPDV();
}

void selVALE_DEV_PV::Datos_seleccion()
{
    // The alias E is part of the contract: the columns here and the condition of Cond_seleccion
    // refer to it.
    Tabla_Forma = QStringLiteral("PV_VALE_DEV_ENC E");
    // The order of the definitions must agree with the Lis_ numbers, which count from 1: Número is
    // 1 and Estado, the ninth, is 9. A column put in between shifts what Registros_ItemClick and
    // Estado_Seleccionado read.
    Limpia_Columnas();
    const QString n = QStringLiteral("N"), c = QStringLiteral("C");
    Define_Columna(QStringLiteral("E.NUMERO_VALE"), QStringLiteral("Número"), 1050, 0, n, 10, 0);
    Define_Columna(QStringLiteral("E.FECHA_VALE"), QStringLiteral("Fecha"), 1070, 0, c, 10, 0);
    // The padding gives the code a fixed width: code 42 becomes eight spaces, "42", then ": " and
    // the name. The first 10 characters, trimmed, give back "42" whatever the name contains.
    Define_Columna(QStringLiteral("lpad(E.CODIGO_CLIENTE::text, 10) || ': ' || (") + Nombre_Cliente(QStringLiteral("E.CODIGO_CLIENTE")) + QLatin1Char(')'),
                   QStringLiteral("Cliente"), 3050, 0, c, 86, 0);
    Define_Columna(QStringLiteral("E.OBSERVACION_VALE"), QStringLiteral("Observaciones"), 3500, 0, c, 80, 0);
    Define_Columna(QStringLiteral("E.VALOR_VALE"), QStringLiteral("Valor"), 1180, 1, n, 15, 2);
    Define_Columna(QStringLiteral("E.SALDO_VALE"), QStringLiteral("Saldo"), 1180, 1, n, 15, 2);
    Define_Columna(QStringLiteral("E.USUARIO_CREACION"), QStringLiteral("U.Creación"), 1000, 0, c, 10, 0);
    Define_Columna(QStringLiteral("E.FECHA_CREACION"), QStringLiteral("F.Creación"), 1080, 0, c, 10, 0);
    // The leading letter matters as well as the text: a row counts as pending when this cell
    // begins with P.
    Define_Columna(QStringLiteral("Case E.ESTADO_VALE When 'P' Then 'P: Pendiente' Else 'A: Autorizado' End"), QStringLiteral("Estado"), 2025,
                   0, c, 11, 0);
    Orden_Lista = QStringLiteral("1");
}

// Without a filter panel the list of states is a single blank, which keeps the in() valid SQL and
// matches neither P nor A.
QString selVALE_DEV_PV::Cond_seleccion()
{
    // Only this branch's vouchers: the lines, the authorisation and the print go by the branch.
    return QStringLiteral("E.CODIGO_EMPRESA = ") + Literal_Empresa() + QStringLiteral(" And E.CODIGO_SUCURSAL = ")
        + Convierte_Texto_SQL(Sucursal_Actual()) + QStringLiteral(" And E.ESTADO_VALE in(")
        + (filtros_ ? filtros_->Estados_SQL() : QStringLiteral("' '")) + QStringLiteral(")")
        // A voucher is listed once, and only when its customer is in the store.
        + QStringLiteral(" And Exists (Select 1 From PV_CLIENTE C Where C.CODIGO_EMPRESA = E.CODIGO_EMPRESA"
                         " And C.CODIGO_CLIENTE = E.CODIGO_CLIENTE)");
}

void selVALE_DEV_PV::ActualizaLista()
{
    Define_Grid();
    Condicion_Forma = Cond_seleccion();
    {
        // Selection signals are held back while the rows are replaced, so no half-filled list is
        // shown; the first row is then chosen explicitly.
        QSignalBlocker bloqueo(Registros);
        Llena_Lista(Registros, Tabla_Forma, Condicion_Forma, mnuSearch->Columnas_Forma);
    }
    Opciones_ButtonClick(QStringLiteral("Primero"));
    // With no rows, or with pending vouchers unticked, there is nothing listed that may be edited,
    // so the form goes to consultation.
    if (Registros->Total_Filas() == 0 || !Pendiente->isChecked()) Consulta_Registro();
}

QString selVALE_DEV_PV::Estado_Seleccionado() const
{
    // Empty when the list has no rows or none is selected. An empty text does not begin with P, so
    // callers treat that case as not pending.
    const ItemLista* item = Registros->Seleccionado();
    return Registros->Total_Filas() > 0 && item ? ListaRegistros::Celda(item, Lis_Estado).trimmed() : QString();
}

void selVALE_DEV_PV::Registros_ItemClick(ItemLista* item)
{
    // An empty list clears the screen, whereas a null item in a list with rows leaves the screen
    // as it stands.
    if (Registros->Total_Filas() == 0) {
        Limpiar();
        return;
    }
    if (!item) return;
    auto columna = [item](int n) { return ListaRegistros::Celda(item, n).trimmed(); };
    NUMERO_VALE->setText(columna(Lis_Numero));
    // Decided before Set_mantenimiento runs, so that a voucher no longer pending gets its fields
    // locked in the same pass.
    if (Modo_Forma != 4 && !columna(Lis_Estado).startsWith(QLatin1Char('P'))) {
        Muestra_Aviso(QStringLiteral("Se detectó que este movimiento no está pendiente, solo puede consultar el registro"));
        Modo_Forma = 4;
    }
    Set_mantenimiento();
    // In mode 1 Set_mantenimiento has just cleared the form, and the number stays blank because a
    // new voucher has none until its first save.
    if (Modo_Forma != 1) NUMERO_VALE->setText(columna(Lis_Numero));
    // The cell must hold the date in the box's own display format, in its first 10 characters.
    FECHA_VALE->setDate(QDate::fromString(columna(Lis_Fecha).left(10), FECHA_VALE->displayFormat()));
    CODIGO_CLIENTE->setText(ListaRegistros::Celda(item, Lis_Cliente).left(10).trimmed());
    OBSERVACION_VALE->setPlainText(ListaRegistros::Celda(item, Lis_Observacion));
    const QString formato = QStringLiteral("###,###,###,###,##0.00");
    // The thousands commas are removed before formatting: "1,234.50" becomes "1234.50" and is
    // shown again as "1,234.50".
    VALOR_VALE->setText(Formatea_Texto_Numero(columna(Lis_Valor).remove(QLatin1Char(',')), formato));
    SALDO_VALE->setText(Formatea_Texto_Numero(columna(Lis_Saldo).remove(QLatin1Char(',')), formato));
    if (Modo_Forma == 1) ESTADO_VALE->setCurrentIndex(0);
    else Selecciona_Combo(ESTADO_VALE, columna(Lis_Estado), true);
    LeerDatos();
}

void selVALE_DEV_PV::Limpiar()
{
    NUMERO_VALE->clear();
    CODIGO_CLIENTE->clear();
    OBSERVACION_VALE->clear();
    VALOR_VALE->clear();
    SALDO_VALE->clear();
    Asigna_Fecha_Servidor(FECHA_VALE);
    ESTADO_VALE->setCurrentIndex(ESTADO_VALE->count() > 0 ? 0 : -1);
    // A lone warehouse is preselected; with none or several the box is left without a choice. This
    // does not emit activated, so the locations are not reloaded from here.
    CODIGO_BODEGA->setCurrentIndex(CODIGO_BODEGA->count() == 1 ? 0 : -1);
    VALOR_MOTIVO->setCurrentIndex(-1);
    Limpiar_Det();
    // The grid and Llaves_Leidas run row for row and are emptied together; a key left behind would
    // be taken for that of a new row.
    DETALLE->Asigna_MaxRows(0);
    Llaves_Leidas.clear();
    Limpia_Cantidad = true;
}

// ---------------------------------------------------------------------------------------------
// Modes

void selVALE_DEV_PV::Habilitar()
{
    // Adding has no row to load. In the other modes the row is read first, which may change
    // Modo_Forma to 4. The call below is still needed for mode 1 and for an empty list, where
    // Registros_ItemClick returns before setting the mode up.
    if (Modo_Forma != 1) Registros_ItemClick(Registros->Seleccionado());
    Set_mantenimiento();
}

void selVALE_DEV_PV::Set_mantenimiento()
{
    Exige_Mantenimiento_Visible();
    // Leaves before the caption array is indexed with a mode it has no entry for.
    if (Modo_Forma < 1 || Modo_Forma > 4) return;
    const bool edita = Modo_Forma == 1 || Modo_Forma == 3;
    Mantenimiento->setTitle(Caption_Modo_Vale[Modo_Forma]);
    Mantenimiento->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{FECHA_VALE, OBSERVACION_VALE, CODIGO_CLIENTE, CODIGO_BODEGA, UBICACION,
                                                      PORCENTAJE_APLICADO, VALOR_MOTIVO, PRODUCTO, UM, CANTIDAD})
        w->setEnabled(edita);
    d->entrada->Muestra_Listas(edita);
    d->CONLIS_CLIENTE->setVisible(edita);
    // The whole grid is locked first and the editable columns are opened afterwards; the other way
    // round the general lock would close them again.
    Bloquea_Grid(DETALLE, true, QString(), QString());
    if (edita)
        for (int col : {4, 8, 9, 10}) DETALLE->Bloquea(Bloque::Columna(col), false);
    // Deleting keeps the buttons enabled although the fields are locked, since it too is confirmed
    // with Aceptar.
    Botones->setEnabled(Modo_Forma != 4);
    if (!edita) {
        UBICACION->setCurrentIndex(-1);
        CODIGO_BODEGA->setCurrentIndex(-1);
    } else if (CODIGO_BODEGA->count() == 1 && CODIGO_BODEGA->currentIndex() != 0) {
        CODIGO_BODEGA->setCurrentIndex(0);
        CODIGO_BODEGA_Click();
    }
    ESTADO_VALE->setEnabled(false);
    if (Modo_Forma == 1) {
        // Runs after the warehouse step; Limpiar selects a lone warehouse again, so that choice
        // survives.
        Limpiar();
        ESTADO_VALE->setCurrentIndex(0);
        // Qt ignores setFocus on a disabled widget, so this has to follow the enabling above.
        CODIGO_CLIENTE->setFocus();
    } else if (Modo_Forma == 3) {
        PRODUCTO->setFocus();
    }
}

void selVALE_DEV_PV::Opciones_ButtonClick(const QString& clave)
{
    QAction* boton = Boton_Barra(Opciones, clave);
    // Code calls this too, as ActualizaLista does with Primero, so a disabled button has to be
    // refused here and not just by the toolbar.
    if (!boton || !boton->isEnabled()) return;
    if (clave == QLatin1String("Eliminar") || clave == QLatin1String("Modificar")) {
        const QString que = clave == QLatin1String("Eliminar") ? QStringLiteral("eliminar") : QStringLiteral("modificar");
        if (!Hay_Registros(que)) return;
        // Both operations need a pending voucher; the refusal comes before the base class changes
        // the mode.
        if (!Estado_Seleccionado().startsWith(QLatin1Char('P'))) {
            Muestra_Error(QStringLiteral("El movimiento que desea ") + que + QStringLiteral(" no está pendiente, IMPOSIBLE EFECTUAR LA OPERACION"));
            return;
        }
    }
    FormaCatalogo::Opciones_ButtonClick(clave);
}

void selVALE_DEV_PV::Opcion_Extra(const QString& clave)
{
    if (clave == QLatin1String("Autorizar")) {
        if (!Hay_Registros(QStringLiteral("autorizar"))) return;
        Autoriza_mov();
    } else if (clave == QLatin1String("Listado")) {
        if (!Hay_Registros(QStringLiteral("imprimir"))) return;
        Registros->setFocus();
        // "P" asks for the preview and the empty number stands for the voucher shown.
        Imprime_Vale(QStringLiteral("P"), QString());
    }
}

void selVALE_DEV_PV::Botones_ButtonClick(const QString& clave)
{
    if (!Botones->isEnabled()) return;
    if (clave == QLatin1String("Cancelar")) {
        // Reloads the selected row over whatever was typed, then returns to consultation.
        Registros_ItemClick(Registros->Seleccionado());
        Consulta_Registro();
        return;
    }
    // Adding, deleting and modifying share this one entry; Graba_Vale is reached in modes 1 to 3
    // and not in consultation.
    if (clave == QLatin1String("Aceptar") && Modo_Forma >= 1 && Modo_Forma <= 3) Graba_Vale();
}

// ---------------------------------------------------------------------------------------------
// The customer

void selVALE_DEV_PV::Cliente_Change()
{
    const QString codigo = CODIGO_CLIENTE->text().trimmed();
    // Runs at each change of the text: typing 123 looks up 1, then 12, then 123, and a name may
    // show for each. An empty box clears the name without a query.
    desCLIENTE->setText(codigo.isEmpty() ? QString() : Obtiene_Valor(Nombre_Cliente(Convierte_Numero_SQL(codigo))));
}

void selVALE_DEV_PV::CONLIS_DblClick(int indice)
{
    // The captions stay active in every mode, so a double click can arrive while consulting or
    // deleting and is dropped here.
    if (Modo_Forma != 1 && Modo_Forma != 3) return;
    if (indice == 0 || indice == 1) {
        // The store's product and unit lists, as the sale's line entry opens them.
        d->listas->CONLIS_DblClick(indice == 0 ? 3 : 4);
        return;
    }
    Intercambio intercambio;
    Apila_Valor(QStringLiteral("2"));
    Apila_Valor(QString());
    Apila_Valor(QString());
    QStringList valores;
    if (Elige_De_Lista(Lista_Unica<lisCLIENTE_PV>(), valores) && !valores.isEmpty()) {
        CODIGO_CLIENTE->setText(valores.first().trimmed());
        // A code that is zero or not a number gives 0 and is refused. Clearing the box also clears
        // the name, through textChanged.
        if (CODIGO_CLIENTE->text().toLongLong() == 0) {
            Muestra_Error(QStringLiteral("No se puede utilizar clientes que aún no se han enviado a la central"));
            CODIGO_CLIENTE->clear();
        }
    }
    Form_Activate();
}

// ---------------------------------------------------------------------------------------------
// Keys, events, layout, closing

void selVALE_DEV_PV::Form_KeyDown(int& tecla, int shift)
{
    Tecla_Atendida = false;
    if ((Modo_Forma == 1 || Modo_Forma == 3) && Es_Tecla_Numerica_Vale(tecla) && shift == 0) {
        QWidget* foco = QApplication::focusWidget();
        // The quantity box and the grid, including an editor open inside it, take their digits
        // themselves. With the focus elsewhere, even in the customer box, the key is offered to
        // the quantity.
        const bool propio = foco && (foco == CANTIDAD || foco == DETALLE || DETALLE->isAncestorOf(foco));
        if (!propio) {
            QString decimales;
            Teclado_Numerico_PV(static_cast<short>(tecla), static_cast<short>(shift), CANTIDAD, Limpia_Cantidad, Tecla_Atendida,
                                Producto_Actual, decimales);
            if (Tecla_Atendida) {
                // The key is passed by reference; zero tells the caller that it has been used up.
                tecla = 0;
                return;
            }
        }
    }
    FormaCatalogo::Form_KeyDown(tecla, shift);
}

bool selVALE_DEV_PV::eventFilter(QObject* objeto, QEvent* evento)
{
    const auto tipo = evento->type();
    // The event is not consumed: the icon is put beside the caption and the caption still handles
    // its own move or resize.
    if ((tipo == QEvent::Move || tipo == QEvent::Resize) && objeto == d->lblCODIGO_CLIENTE)
        Coloca_CONLIS(d->lblCODIGO_CLIENTE, d->CONLIS_CLIENTE);
    if (tipo == QEvent::KeyPress && objeto == OBSERVACION_VALE) {
        const int k = static_cast<QKeyEvent*>(evento)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) return true;
    }
    const bool cliente = objeto == CODIGO_CLIENTE || objeto == desCLIENTE || objeto == d->lblCODIGO_CLIENTE || objeto == d->CONLIS_CLIENTE;
    // The box, the name, the caption and the icon all open the same list; returning true keeps the
    // double click from also selecting text in the box.
    if (cliente && tipo == QEvent::MouseButtonDblClick) {
        CONLIS_DblClick(2);
        return true;
    }
    if (objeto == CODIGO_CLIENTE && tipo == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // F4 opens the list unless the lowest bit of the shift state is set; in that case the key
        // goes on to the base class.
        if (Codigo_Tecla_Evento(tecla) == Tecla_F4 && !(Estado_Shift_Evento(tecla) & 1)) {
            CONLIS_DblClick(2);
            return true;
        }
    }
    return FormaCatalogo::eventFilter(objeto, evento);
}

void selVALE_DEV_PV::Form_Resize()
{
    // The base class goes first because the panel is placed from the list's resulting position.
    // The panel starts 990 twips above the list and is 960 high, which leaves a gap of 30. The
    // test covers a resize that comes before the panel exists.
    FormaCatalogo::Form_Resize();
    if (filtros_)
        filtros_->setGeometry(Registros->x(), Registros->y() - Pixeles(Alto_Filtros_Vale), Registros->width(), Pixeles(Alto_Filtros_Vale - 30));
}

void selVALE_DEV_PV::Form_Unload()
{
    FormaCatalogo::Form_Unload();
    Guarda_Anchos_Grid(DETALLE, objectName(), true);
    // Stored under the window title, the same key Define_Sel reads with; a title changed while the
    // form is open would separate the two.
    filtros_->Guarda_Estados(windowTitle());
    if (frmMenu_PV* menu = Menu_PV_Vale()) menu->Bloquea_EMPPDV(objectName());
}
