/*
 * Runs a physical count against a capture file: scanned codes of warehouse, location and product
 * are looked up in its tables, and the readings of the location fill a grid. Leaving a code combo
 * starts its lookup, and once warehouse and location are both known Leer rebuilds the grid if
 * Releer_Lecturas asks for it. Lee and Ejecuta first check that the file is there, and its absence
 * closes the window. Form_Load sets the path, so it has to run before the first lookup. The
 * decimals of the current product travel in the "Tag" property of CODIGO_PRODUCTO.
 */
#include "offline/manTOMA_FISICA.h"

#include "frame/db/ArchivoCaptura.h"
#include "frame/db/Conexion.h"
#include "frame/db/Decimal.h"
#include "frame/db/Literales.h"
#include "frame/db/PatronLike.h"
#include "frame/forms/Inicio.h"
#include "frame/forms/VentanaPrincipal.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "labels/Etiquetas.h"
#include "offline/ConfiguracionINF.h"
#include "offline/manTOMA_FISICA_Privado.h"
#include "products/Productos.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// One name for setting up the grid and for saving its column widths on closing, so that both refer
// to the same section.
const QString Seccion_Grid = QStringLiteral("manTOMA_FISICA");

// The small barcode drawn on every row's label button.
QPixmap Dibuja_CBar()
{
    QPixmap imagen(16, 12);
    imagen.fill(Qt::white);
    QPainter p(&imagen);
    p.setPen(Qt::black);
    const int anchos[] = {1, 2, 1, 1, 3, 1, 2, 1};
    int x = 1;
    // Even positions are bars and odd ones gaps. From x = 1 the bars fall at 1, 4, 6 and 10, with
    // widths 1, 1, 3 and 2, and the drawing ends at 13, inside the 16 pixels.
    for (int i = 0; i < 8 && x < 15; ++i) {
        if (i % 2 == 0) p.fillRect(x, 1, anchos[i], 10, Qt::black);
        x += anchos[i];
    }
    return imagen;
}

// A label caption above its control, drawn in the work area's colours.
QLabel* Etiqueta_Entrada(QWidget* padre, const QString& nombre, const QString& texto, QWidget* control)
{
    QLabel* etiqueta = Nueva_Etiqueta(padre, nombre, texto, control);
    etiqueta->setAutoFillBackground(true);
    QPalette paleta = etiqueta->palette();
    // The Dark and Base colours of the palette become background and text, so the caption follows
    // the system's colours. The background shows because autoFillBackground is on.
    paleta.setColor(QPalette::Window, paleta.color(QPalette::Dark));
    paleta.setColor(QPalette::WindowText, paleta.color(QPalette::Base));
    etiqueta->setPalette(paleta);
    return etiqueta;
}

SelectorBanda* Combo_Entrada(QWidget* padre, const QString& nombre)
{
    auto* combo = new SelectorBanda(padre);
    combo->setObjectName(nombre);
    combo->setEditable(true);
    // Without NoInsert, pressing Enter in an editable combo would add the typed text to its list,
    // which should hold just what the file gives.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setFrame(false);
    combo->setFixedWidth(Pixeles(3045));
    return combo;
}

QLineEdit* Caja_Codigo(QWidget* padre, const QString& nombre, int largo, int ancho)
{
    auto* caja = new QLineEdit(padre);
    caja->setObjectName(nombre);
    // The lookups fill this box. Read-only and without focus, it can't be typed into and Tab and
    // clicks pass it by, so its code matches what was looked up.
    caja->setReadOnly(true);
    caja->setFocusPolicy(Qt::NoFocus);
    caja->setFrame(false);
    // The limit also cuts text set by code, so largo has to cover the longest code the box will
    // show.
    caja->setMaxLength(largo);
    caja->setFixedWidth(Pixeles(ancho));
    return caja;
}

QPushButton* Boton_Elimina(QWidget* padre, const QString& nombre, const QString& lectura)
{
    auto* boton = new QPushButton(padre);
    boton->setObjectName(nombre);
    boton->setIcon(padre->style()->standardIcon(QStyle::SP_TrashIcon));
    boton->setFixedSize(Pixeles(315), Pixeles(315));
    boton->setAccessibleName(lectura);
    boton->setToolTip(lectura);
    boton->setAutoDefault(false);
    return boton;
}

}  // namespace

bool manTOMA_FISICA::Privado::Ejecuta(const QString& sql, const QList<QVariant>& valores) const
{
    // A missing file gives false before anything is opened, and callers then leave the screen as
    // it was.
    if (!Disponible()) return false;
    ArchivoCaptura archivo(Archivo_Toma, true);
    return archivo.Ejecuta(sql, valores);
}

QList<QStringList> manTOMA_FISICA::Privado::Lee(const QString& sql, const QList<QVariant>& valores) const
{
    QList<QStringList> filas;
    // No file gives an empty list, just as a query without rows does, so callers can't tell the
    // two apart from the result.
    if (!Disponible()) return filas;
    ArchivoCaptura archivo(Archivo_Toma, false);
    archivo.Lee(sql, valores, filas);
    return filas;
}

manTOMA_FISICA::manTOMA_FISICA(QWidget* parent) : QWidget(parent), d(std::make_unique<Privado>())
{
    setObjectName(QStringLiteral("manTOMA_FISICA"));
    setWindowTitle(QStringLiteral("Detalle de transacción"));
    d->CBar = Dibuja_CBar();
    // Gives Privado a way back to the window's file check, which Lee and Ejecuta call before they
    // open anything.
    d->Disponible = [this] { return Archivo_Disponible(); };

    CODIGO_BARRAS_BODEGA = Combo_Entrada(this, QStringLiteral("CODIGO_BARRAS_BODEGA"));
    CODIGO_BODEGA = Caja_Codigo(this, QStringLiteral("CODIGO_BODEGA"), 5, 1335);
    cmdDEL_BODEGA = Boton_Elimina(this, QStringLiteral("cmdDEL_BODEGA"), QStringLiteral("Eliminar las lecturas de la bodega"));
    CODIGO_BARRAS_UBICACION = Combo_Entrada(this, QStringLiteral("CODIGO_BARRAS_UBICACION"));
    CODIGO_UBICA = Caja_Codigo(this, QStringLiteral("CODIGO_UBICA"), 10, 1335);
    cmdDEL_UBICACION = Boton_Elimina(this, QStringLiteral("cmdDEL_UBICACION"), QStringLiteral("Eliminar las lecturas de la ubicación"));
    CODIGO_BARRAS_PRODUCTO = Combo_Entrada(this, QStringLiteral("CODIGO_BARRAS_PRODUCTO"));
    CODIGO_PRODUCTO = Caja_Codigo(this, QStringLiteral("CODIGO_PRODUCTO"), 30, 3015);
    CODIGO_UM = Combo_Entrada(this, QStringLiteral("CODIGO_UM"));
    CANTIDAD = new QLineEdit(this);
    CANTIDAD->setObjectName(QStringLiteral("CANTIDAD"));
    CANTIDAD->setFrame(false);
    CANTIDAD->setAlignment(Qt::AlignRight);
    // A starting limit; the key filter in eventFilter replaces it with one that depends on the
    // decimals of the product.
    CANTIDAD->setMaxLength(20);
    CANTIDAD->setFixedWidth(Pixeles(3015));
    DESCRIPCION_PRODUCTO = new QLineEdit(this);
    DESCRIPCION_PRODUCTO->setObjectName(QStringLiteral("DESCRIPCION_PRODUCTO"));
    DESCRIPCION_PRODUCTO->setFrame(false);
    DESCRIPCION_PRODUCTO->setMaxLength(80);
    DETALLE_TOMA = new Grid(this);
    DETALLE_TOMA->setObjectName(QStringLiteral("DETALLE_TOMA"));
    DETALLE_TOMA->setAccessibleName(QStringLiteral("Lecturas de la ubicación"));
    lblNota = new QLabel(QStringLiteral("** Shift+Del = Elimina línea"), this);
    lblNota->setObjectName(QStringLiteral("lblNota"));
    QFont nota(QStringLiteral("Arial"));
    nota.setPointSizeF(8.25);
    lblNota->setFont(nota);

    auto* entradas = new QGridLayout;
    entradas->setHorizontalSpacing(Pixeles(120));
    entradas->setVerticalSpacing(0);
    // A logical row takes two rows of the layout, the caption above and the control below:
    // coloca(3, 1, ...) puts the caption in row 6 and the control in row 7 of column 1.
    auto coloca = [&](int fila, int col, QWidget* control, const QString& nombre, const QString& texto) {
        entradas->addWidget(Etiqueta_Entrada(this, nombre, texto, control), fila * 2, col);
        entradas->addWidget(control, fila * 2 + 1, col);
    };
    coloca(0, 0, CODIGO_BARRAS_BODEGA, QStringLiteral("lblCODIGO_BARRAS_BODEGA"), QStringLiteral("Código barra de bodega :"));
    coloca(1, 0, CODIGO_BARRAS_UBICACION, QStringLiteral("lblCODIGO_BARRAS_UBICACION"), QStringLiteral("Código barra de ubicación :"));
    coloca(2, 0, CODIGO_BARRAS_PRODUCTO, QStringLiteral("lblCODIGO_BARRAS_PRODUCTO"), QStringLiteral("Identificador del producto :"));
    coloca(3, 0, CODIGO_UM, QStringLiteral("lblCODIGO_UM"), QStringLiteral("Unidad de medida :"));
    // Box and delete button share one layout cell; the stretch at the end keeps them together on
    // the left.
    auto con_boton = [this](QLineEdit* caja, QPushButton* boton) {
        auto* fila = new QWidget(this);
        auto* capa = new QHBoxLayout(fila);
        capa->setContentsMargins(0, 0, 0, 0);
        capa->addWidget(caja);
        capa->addWidget(boton);
        capa->addStretch();
        return fila;
    };
    QWidget* bodega = con_boton(CODIGO_BODEGA, cmdDEL_BODEGA);
    QWidget* ubicacion = con_boton(CODIGO_UBICA, cmdDEL_UBICACION);
    // Placed without coloca because the cell holds the wrapper of box and button, while the
    // caption must still belong to the box itself.
    entradas->addWidget(Etiqueta_Entrada(this, QStringLiteral("lblCODIGO_BODEGA"), QStringLiteral("Código bodega :"), CODIGO_BODEGA), 0, 1);
    entradas->addWidget(bodega, 1, 1);
    entradas->addWidget(Etiqueta_Entrada(this, QStringLiteral("lblCODIGO_UBICA"), QStringLiteral("Código ubicación :"), CODIGO_UBICA), 2, 1);
    entradas->addWidget(ubicacion, 3, 1);
    coloca(2, 1, CODIGO_PRODUCTO, QStringLiteral("lblCODIGO_PRODUCTO"), QStringLiteral("Código producto :"));
    coloca(3, 1, CANTIDAD, QStringLiteral("lblCANTIDAD"), QStringLiteral("Cantidad :"));
    // Column 2 holds nothing and takes the spare width, so the fixed-width entries stay on the
    // left.
    entradas->setColumnStretch(2, 1);
    lblDESCRIPCION_PRODUCTO = Etiqueta_Entrada(this, QStringLiteral("lblDESCRIPCION_PRODUCTO"),
                                               QStringLiteral("Descripción de nuevo producto :"), DESCRIPCION_PRODUCTO);
    // Caption and box appear when Recuperamos_producto meets an identifier that the file does not
    // have.
    lblDESCRIPCION_PRODUCTO->hide();
    DESCRIPCION_PRODUCTO->hide();

    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(Pixeles(60), Pixeles(60), Pixeles(60), Pixeles(60));
    capa->addLayout(entradas);
    capa->addWidget(lblDESCRIPCION_PRODUCTO);
    capa->addWidget(DESCRIPCION_PRODUCTO);
    capa->addWidget(DETALLE_TOMA, 1);
    capa->addWidget(lblNota);

    // Tab runs through the entries, the grid, then the two delete buttons.
    QWidget* orden[] = {CODIGO_BARRAS_BODEGA, CODIGO_BARRAS_UBICACION, CODIGO_BARRAS_PRODUCTO, CODIGO_UM, CANTIDAD,
                        DESCRIPCION_PRODUCTO, DETALLE_TOMA, cmdDEL_BODEGA, cmdDEL_UBICACION};
    // setTabOrder links one pair at a time, so the pairs have to be set in sequence, and the last
    // widget has no successor to link.
    for (size_t i = 0; i + 1 < std::size(orden); ++i) setTabOrder(orden[i], orden[i + 1]);

    for (QComboBox* combo : {CODIGO_BARRAS_BODEGA, CODIGO_BARRAS_UBICACION, CODIGO_BARRAS_PRODUCTO}) {
        combo->installEventFilter(this);
        // Codes are read in capitals, blanks kept.
        connect(combo->lineEdit(), &QLineEdit::textEdited, combo, [combo](const QString& texto) {
            // setText does not emit textEdited, so the change does not call this again. It does
            // move the cursor to the end, hence the saved position, without which typing in the
            // middle of a code would jump.
            const QString mayusculas = texto.toUpper();
            if (mayusculas == texto) return;
            const int cursor = combo->lineEdit()->cursorPosition();
            combo->lineEdit()->setText(mayusculas);
            combo->lineEdit()->setCursorPosition(cursor);
        });
        // The list is read when it opens, so it reflects the file at that moment. The cast holds
        // because Combo_Entrada creates all three combos as SelectorBanda.
        connect(static_cast<SelectorBanda*>(combo), &SelectorBanda::Abriendo_Lista, this, [this, combo] { Llena_Lista(combo); });
    }
    CODIGO_UM->installEventFilter(this);
    CANTIDAD->installEventFilter(this);
    DESCRIPCION_PRODUCTO->installEventFilter(this);
    // A location belongs to a warehouse, so changing the warehouse text drops the location.
    // Emptying a location that had text also raises the reread flag through the next connection.
    connect(CODIGO_BARRAS_BODEGA, &QComboBox::editTextChanged, this, [this] {
        CODIGO_UBICA->clear();
        CODIGO_BARRAS_UBICACION->setEditText(QString());
    });
    connect(CODIGO_BARRAS_UBICACION, &QComboBox::editTextChanged, this, [this] { d->Releer_Lecturas = true; });
    // Picking the entry already shown leaves the text as it is and emits no editTextChanged;
    // activated still comes, so the user can force a reread that way.
    connect(CODIGO_BARRAS_UBICACION, &QComboBox::activated, this, [this] { d->Releer_Lecturas = true; });
    connect(cmdDEL_BODEGA, &QPushButton::clicked, this, [this] { cmdDEL_BODEGA_Click(); });
    connect(cmdDEL_UBICACION, &QPushButton::clicked, this, [this] { cmdDEL_UBICACION_Click(); });

    connect(DETALLE_TOMA, &Grid::Click_Boton, this, [this](int col, int fila, int) { DETALLE_TOMA_ButtonClicked(col, fila); });
    connect(DETALLE_TOMA, &Grid::Combo_Despliega, this, [this](int col, int fila) { DETALLE_TOMA_ComboDropDown(col, fila); });
    // The unit replaced is the one the cell showed when its edit began, list opened or not.
    connect(DETALLE_TOMA, &Grid::Modo_Edicion, this, [this](int col, int fila, int modo, bool) {
        if (modo == 1) DETALLE_TOMA_ComboDropDown(col, fila);
    });
    connect(DETALLE_TOMA, &Grid::Cambio, this, [this](int col, int fila) { DETALLE_TOMA_ComboSelChange(col, fila); });
    connect(DETALLE_TOMA, &Grid::Doble_Click, this, [this](int col, int fila) { DETALLE_TOMA_DblClick(col, fila); });
    connect(DETALLE_TOMA, &Grid::Tecla_Abajo, this, [this](int& tecla, int& shift) { DETALLE_TOMA_KeyDown(tecla, shift); });

    Instala_Vista_Previa(this, [this](int& tecla, int shift) { Form_KeyDown(tecla, shift); });
}

manTOMA_FISICA::~manTOMA_FISICA() = default;

QSize manTOMA_FISICA::sizeHint() const { return {Pixeles(11070), Pixeles(7305)}; }

QString manTOMA_FISICA::Archivo_Toma() const { return d->Archivo_Toma; }
int manTOMA_FISICA::Flag_Debug() const { return d->Flag_Debug; }
bool manTOMA_FISICA::Releer_Lecturas() const { return d->Releer_Lecturas; }
bool manTOMA_FISICA::Limpia_Cantidad() const { return d->Limpia_Cantidad; }

void manTOMA_FISICA::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // A window gets a show event again after being hidden; loading twice would reset the quantity
    // and the grid in the middle of a count.
    if (d->cargada) return;
    d->cargada = true;
    // Has to come before the activation is followed: Form_Activate checks the path that is set
    // here, and an empty one would close the window.
    Form_Load();
    Sigue_Activacion(this, [this] { Form_Activate(); }, [] {});
    // The first activation may come before the window follows its activations.
    QTimer::singleShot(0, this, [this] {
        // The counter tells whether an activation has already been handled, so the file is not
        // checked twice on opening.
        if (d->activaciones == 0) Form_Activate();
    });
    CODIGO_BARRAS_BODEGA->setFocus();
}

void manTOMA_FISICA::Form_Load()
{
    Asigna_Titulo(this, QString());
    Restaura_Posicion(this, true, true);
    // Recuperamos_producto uses this text as the description of an unknown product, and Leer uses
    // it for readings whose product has a null description.
    d->Texto_Nuevo_Producto = Desapila_Valor().toString();
    d->DSN_Archivo = DSN_BD;
    d->Archivo_Toma = Archivo_Toma_Configurado();
    Obtenemos_flag_debug();
    CANTIDAD->setText(QStringLiteral("1"));
    // No reread is pending until the location text changes or an entry is picked from its list.
    d->Releer_Lecturas = false;
    d->Limpia_Cantidad = true;
    Definimos_Grid();
}

void manTOMA_FISICA::Form_Activate()
{
    // Counted before the check, so the timer in showEvent sees that an activation took place even
    // if the file is missing. Checking on each activation notices a file removed while the user
    // was elsewhere.
    ++d->activaciones;
    d->Disponible();
}

bool manTOMA_FISICA::Archivo_Disponible()
{
    // A window closing for want of its file looks nothing up.
    if (d->cerrando) return false;
    // A blank path, a missing file and a folder all fail here.
    if (!d->Archivo_Toma.trimmed().isEmpty() && QFileInfo(d->Archivo_Toma).isFile()) return true;
    // Set before the message: closing it can activate the window again, and Form_Activate would
    // come back here and show the same message once more. It also keeps the remaining lookups of a
    // running method silent.
    d->cerrando = true;
    Muestra_Error(QStringLiteral("Se detectó que NO ESTA parametrizado o NO EXISTE el archivo de la base de datos, NO PODRA HACER "
                                 "LA TOMA FISICA"));
    // Closed once the activation is over: the window must not go while it is being activated.
    QTimer::singleShot(0, this, [this] { Cierra_Forma(this); });
    return false;
}

void manTOMA_FISICA::closeEvent(QCloseEvent* evento)
{
    // A window that was never loaded has no restored position or widths worth keeping, and a
    // second close event must not save them again.
    if (d->cargada && !d->cerrada) {
        d->cerrada = true;
        Guarda_Posicion(this);
        Guarda_Anchos_Grid(DETALLE_TOMA, Seccion_Grid, true);
    }
    QWidget::closeEvent(evento);
}

bool manTOMA_FISICA::eventFilter(QObject* objeto, QEvent* evento)
{
    const auto tipo = evento->type();
    // For a combo the text box inside it is selected. The selection waits for the event loop so
    // that a mouse click does not undo it, and a scan then replaces the old code.
    if (tipo == QEvent::FocusIn) {
        QLineEdit* caja = qobject_cast<QLineEdit*>(objeto);
        if (auto* combo = qobject_cast<QComboBox*>(objeto)) caja = combo->lineEdit();
        if (caja) QTimer::singleShot(0, caja, [caja] { Selecciona_Texto(caja); });
    } else if (tipo == QEvent::FocusOut && static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason) {
        // The combo holds the focus for its text box.
        if (objeto == CODIGO_BARRAS_BODEGA || objeto == CODIGO_BARRAS_UBICACION) Recuperamos_bod_ubica();
        else if (objeto == CODIGO_BARRAS_PRODUCTO) Recuperamos_producto();
    } else if (tipo == QEvent::KeyPress && objeto == CANTIDAD) {
        // Control keys and Ctrl or Alt combinations yield no single plain character or are
        // excluded, so Backspace and Ctrl+C reach the box untouched.
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const QString texto = tecla->text();
        if (texto.size() == 1 && texto.at(0).isPrint() && !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const int decimales = Decimales_Cantidad();
            // Worked out on each key because the product may have changed: no decimals allow 10
            // characters, while 2 decimals allow 13, with room for the separator.
            Cambia_Largo_Maximo(CANTIDAD, decimales == 0 ? 10 : 11 + decimales);
            QChar caracter = texto.at(0);
            // The filter may change caracter. Null means refused, and the key is swallowed; a
            // different character is inserted in place of the typed one; the same character goes
            // on to the box as usual.
            Filtra_Numero(CANTIDAD, caracter, decimales, false, false, false, false, false);
            if (caracter.isNull()) return true;
            if (caracter != texto.at(0)) {
                CANTIDAD->insert(QString(caracter));
                return true;
            }
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

namespace {

// The main window's decimals for a quantity while no product is known ("5" without one that
// tells): never a database.
QString Decimales_Omision()
{
    // The call leaves the string alone when the main window has no DProd to invoke, and "5" then
    // stands.
    QString decimales = QStringLiteral("5");
    if (Forma_Principal)
        QMetaObject::invokeMethod(Forma_Principal->Ventana(), "DProd", Qt::DirectConnection, Q_RETURN_ARG(QString, decimales),
                                  Q_ARG(QString, QStringLiteral("Default")));
    return decimales;
}

}  // namespace

int manTOMA_FISICA::Decimales_Cantidad() const
{
    // The product lookup leaves the decimals in this property; while it is blank the main window's
    // default applies.
    QString decimales = CODIGO_PRODUCTO->property("Tag").toString();
    if (decimales.trimmed().isEmpty()) decimales = Decimales_Omision();
    bool numero = false;
    const int n = Val_Texto(decimales).toInt(&numero);
    // Text that is no number and negative values count as no decimals: "3" gives 3, "-1" gives 0.
    return numero && n > 0 ? n : 0;
}

void manTOMA_FISICA::Definimos_Grid()
{
    // The order of the definitions has to agree with the Col_ constants by which Leer and the grid
    // handlers address cells. Moving a column here without its constant would put data under the
    // wrong heading.
    Total_Columnas_Grid = 0;
    Define_Columnas_Grid({
        {"Producto", "9", "T", "30", "0", false, true},
        {"Descripcion", "28", "T", "80", "0", false, true},
        {"Identificador", "9", "T", "30", "0", false, true},
        {"UM", "6", "C", "5", "0", false, false},
        {"Conteo físico", "9.5", "N", "10", "0", false, true},
        {" ", "2.75", "B", "1", "0", false, false},
        {"Cant.Impresión", "9.5", "N", "10", "0", false, false},
    });
    Configura_Grid(DETALLE_TOMA, Seccion_Grid, false, false, false, false, false, false, true, 0);
    DETALLE_TOMA->Asigna_MaxRows(0);
}

void manTOMA_FISICA::Llena_Lista(QComboBox* combo)
{
    QList<QStringList> filas;
    // The locations offered depend on CODIGO_BODEGA, which is filled on leaving the warehouse
    // combo; while it is empty no location of a known warehouse is listed.
    if (combo == CODIGO_BARRAS_BODEGA) {
        filas = d->Lee(QStringLiteral("Select CODIGO_BARRAS From IN_BODEGA Order By rowid"), {});
    } else if (combo == CODIGO_BARRAS_UBICACION) {
        filas = d->Lee(QStringLiteral("Select CODIGO_BARRAS From IN_UBICACION Where CODIGO_BODEGA = ?1 Order By rowid"),
                       {Valor_Texto(CODIGO_BODEGA->text())});
    } else {
        // Finds the typed text anywhere in the identifier. Escaping makes "A_1" match those three
        // characters instead of A, any character and 1. An empty box gives "%%", which matches
        // every identifier.
        filas = d->Lee(QStringLiteral("Select CODIGO_IDENTIFICADOR From IN_PRODUCTO Where CODIGO_IDENTIFICADOR Like ?1 Escape '\\'"
                                      " Order by CODIGO_IDENTIFICADOR"),
                       {QVariant(QLatin1Char('%') + Escapa_Like(combo->currentText().trimmed()) + QLatin1Char('%'))});
    }
    // Refilling the list is no edit of the text typed.
    const QSignalBlocker bloqueo(combo);
    // clear also empties the text box of the combo, so the typed text is kept aside. Adding the
    // first item to an empty combo selects it; index -1 undoes that before the text returns. With
    // signals on, this would count as a new warehouse and wipe the location.
    const QString texto = combo->currentText();
    combo->clear();
    for (const QStringList& fila : filas) combo->addItem(fila.value(0).trimmed());
    combo->setCurrentIndex(-1);
    combo->setEditText(texto);
}

void manTOMA_FISICA::Recuperamos_bod_ubica()
{
    // Emptied first, so an unknown barcode leaves no old code behind. If several rows share the
    // barcode, the last one by rowid stays.
    CODIGO_BODEGA->clear();
    for (const QStringList& fila : d->Lee(QStringLiteral("Select CODIGO_BODEGA From IN_BODEGA Where CODIGO_BARRAS = ?1 Order By rowid"),
                                          {Valor_Texto(CODIGO_BARRAS_BODEGA->currentText())}))
        CODIGO_BODEGA->setText(fila.value(0));
    // Must follow the warehouse lookup, whose code is part of this query: the same location
    // barcode in two warehouses resolves to the one in the current warehouse.
    CODIGO_UBICA->clear();
    for (const QStringList& fila :
         d->Lee(QStringLiteral("Select CODIGO_UBICA From IN_UBICACION Where CODIGO_BARRAS = ?1 And CODIGO_BODEGA = ?2 Order By rowid"),
                {Valor_Texto(CODIGO_BARRAS_UBICACION->currentText()), Valor_Texto(CODIGO_BODEGA->text())}))
        CODIGO_UBICA->setText(fila.value(0));
    // Both codes must be known. Leer still checks its flag, so tabbing through the combos does not
    // rebuild a grid that is already up to date.
    if (!CODIGO_BODEGA->text().isEmpty() && !CODIGO_UBICA->text().isEmpty()) Leer();
}

void manTOMA_FISICA::Recuperamos_producto()
{
    // Drops what an earlier unknown product left behind, so its description is not carried over to
    // the next one.
    lblDESCRIPCION_PRODUCTO->hide();
    DESCRIPCION_PRODUCTO->hide();
    DESCRIPCION_PRODUCTO->clear();
    d->nuevo = false;
    if (CODIGO_BARRAS_PRODUCTO->currentText().isEmpty()) {
        // With no identifier the quantity goes back to the default decimals rather than keeping
        // those of the last product.
        CODIGO_PRODUCTO->setProperty("Tag", Decimales_Omision());
        return;
    }
    const QString identificador = CODIGO_BARRAS_PRODUCTO->currentText().trimmed();
    QList<QStringList> filas = d->Lee(QStringLiteral("Select CODIGO_PRODUCTO, UNIDAD_SUGERIDA, DECIMALES, DESCRIPCION_PRODUCTO"
                                                     "  From IN_PRODUCTO Where CODIGO_IDENTIFICADOR = ?1 Order By rowid"),
                                      {identificador});
    if (filas.isEmpty()) {
        // A new product: its code is its identifier, its unit and decimals those of the file's first product.
        filas = d->Lee(QStringLiteral("Select ?1, UNIDAD_SUGERIDA, DECIMALES, ?2 From IN_PRODUCTO Order By rowid Limit 1"),
                       {identificador, d->Texto_Nuevo_Producto});
        // The flag also steers the choice of unit further down, because a product absent from the
        // file has no units of its own.
        d->nuevo = true;
        lblDESCRIPCION_PRODUCTO->show();
        DESCRIPCION_PRODUCTO->show();
    }
    for (const QStringList& fila : filas) {
        CODIGO_PRODUCTO->setText(fila.value(0));
        const QString sugerida = fila.value(1);
        // A unit already in the box wins over the suggested one: with "CJ" entered and "UN"
        // suggested, "CJ" stays. This lets the user scan several products in the same unit.
        if (!sugerida.isEmpty())
            CODIGO_UM->setEditText(CODIGO_UM->currentText().isEmpty() ? sugerida.trimmed() : CODIGO_UM->currentText().trimmed());
        // Decimales_Cantidad reads the decimals from here, while the description is kept in the
        // property of the unit combo.
        CODIGO_PRODUCTO->setProperty("Tag", fila.value(2));
        CODIGO_UM->setProperty("Tag", fila.value(3));
    }
    // What follows is needed just when neither the user nor the suggested unit has filled the box.
    if (!CODIGO_UM->currentText().trimmed().isEmpty()) return;
    const QString producto = CODIGO_PRODUCTO->text().trimmed();
    // value(0) on an empty list gives an empty element, so a lookup without rows ends as 0 instead
    // of failing.
    const int unidades = d->Lee(QStringLiteral("Select Count(*) From IN_PRODUCTO_UM Where CODIGO_PRODUCTO = ?1"), {producto})
                             .value(0)
                             .value(0)
                             .toInt();
    {
        // The inner braces end the blocking right after the clear, so the later changes to the
        // combo emit their signals again.
        const QSignalBlocker bloqueo(CODIGO_UM);
        CODIGO_UM->clear();
    }
    // With a single unit there is nothing to choose, so it goes straight into the box. A new
    // product borrows the first unit found in the file.
    if (unidades == 1 || d->nuevo) {
        const QList<QStringList> filas_um =
            d->nuevo ? d->Lee(QStringLiteral("Select CODIGO_UM From IN_PRODUCTO_UM Order By rowid Limit 1"), {})
                     : d->Lee(QStringLiteral("Select CODIGO_UM From IN_PRODUCTO_UM Where CODIGO_PRODUCTO = ?1 Order By rowid"), {producto});
        for (const QStringList& fila : filas_um) CODIGO_UM->setEditText(fila.value(0).trimmed());
        return;
    }
    for (const QStringList& fila :
         d->Lee(QStringLiteral("Select CODIGO_UM From IN_PRODUCTO_UM Where CODIGO_PRODUCTO = ?1 Order By rowid"), {producto}))
        CODIGO_UM->addItem(fila.value(0).trimmed());
    // Several units are listed but none is chosen, since adding items would otherwise leave the
    // first one selected; the empty text makes the user decide.
    CODIGO_UM->setCurrentIndex(-1);
    CODIGO_UM->setEditText(QString());
}

void manTOMA_FISICA::Leer()
{
    // Recuperamos_bod_ubica calls this each time one of its combos loses the focus; the flag keeps
    // that from discarding and rebuilding the same rows.
    if (!d->Releer_Lecturas) return;
    // Identifier and product code must both match a product, so readings without one are not
    // listed. Rows come by product code, and within a product in the order of their rowid.
    const QList<QStringList> filas = d->Lee(QStringLiteral("Select LECTURA_PRODUCTO.CODIGO_PRODUCTO"
                                                           "     , LECTURA_PRODUCTO.CODIGO_IDENTIFICADOR"
                                                           "     , LECTURA_PRODUCTO.CODIGO_UM"
                                                           "     , LECTURA_PRODUCTO.CANTIDAD"
                                                           "     , IN_PRODUCTO.DECIMALES"
                                                           "     , IN_PRODUCTO.DESCRIPCION_PRODUCTO"
                                                           "  From LECTURA_PRODUCTO, IN_PRODUCTO"
                                                           " Where LECTURA_PRODUCTO.CODIGO_BODEGA        = ?1"
                                                           "   And LECTURA_PRODUCTO.CODIGO_UBICACION     = ?2"
                                                           "   And LECTURA_PRODUCTO.CODIGO_IDENTIFICADOR = IN_PRODUCTO.CODIGO_IDENTIFICADOR"
                                                           "   And LECTURA_PRODUCTO.CODIGO_PRODUCTO      = IN_PRODUCTO.CODIGO_PRODUCTO"
                                                           " Order By 1, LECTURA_PRODUCTO.rowid"),
                                            {Valor_Texto(CODIGO_BODEGA->text().trimmed()), Valor_Texto(CODIGO_UBICA->text().trimmed())});
    DETALLE_TOMA->Asigna_MaxRows(0);
    for (const QStringList& lectura : filas) {
        Agrega_Fila(DETALLE_TOMA, true);
        // The row just added is the last one, so the row count is its number for all the cells set
        // below.
        const int fila = DETALLE_TOMA->MaxRows();
        DETALLE_TOMA->Asigna_Imagen(Col_Etiqueta, fila, d->CBar);
        DETALLE_TOMA->Asigna_Texto(Col_Producto, fila, lectura.value(0));
        // The list of units has to be in the cell before Selecciona_Combo_Celda looks for the unit
        // of the reading in it.
        Agregamos_ums_producto(lectura.value(0), fila, lectura.value(2));
        DETALLE_TOMA->Asigna_Texto(Col_Identificador, fila, lectura.value(1));
        DETALLE_TOMA->Cambia_Formato(Bloque::Celda(Col_UM, fila), [](Formato_Celda& f) { f.combo_editable = true; });
        Selecciona_Combo_Celda(DETALLE_TOMA, lectura.value(2), Col_UM, fila);
        const int decimales = lectura.value(4).isEmpty() ? 0 : lectura.value(4).toInt();
        // The number of labels to print starts as the counted quantity, and the user may change
        // it. The decimals are set first so that the text goes into a cell that already has its
        // format.
        for (int col : {Col_Conteo, Col_Impresion}) {
            DETALLE_TOMA->Cambia_Formato(Bloque::Celda(col, fila), [decimales](Formato_Celda& f) { f.decimales = decimales; });
            DETALLE_TOMA->Asigna_Texto(col, fila, lectura.value(3));
        }
        // A null description takes the text for new products, while an empty one stays empty.
        DETALLE_TOMA->Asigna_Texto(Col_Descripcion, fila, lectura.value(5).isNull() ? d->Texto_Nuevo_Producto : lectura.value(5));
        // Lowered as rows are listed, so a location without readings keeps the flag up and is
        // queried again at the next lookup.
        d->Releer_Lecturas = false;
    }
}

void manTOMA_FISICA::Agregamos_ums_producto(const QString& producto, int fila, const QString& unidad)
{
    // The items are gathered in a list that is then assigned to the cell as a whole; without the
    // clearing, units of the previous row would be offered here too.
    Limpia_Lista_Combo();
    QString separador = QStringLiteral(" ");
    const QList<QStringList> unidades =
        d->Lee(QStringLiteral("Select CODIGO_UM From IN_PRODUCTO_UM Where CODIGO_PRODUCTO = ?1 Order By rowid"), {producto.trimmed()});
    // A product without units offers the unit of its own reading, so the cell can still show it.
    if (unidades.isEmpty()) Agrega_Item_Combo(unidad, QStringLiteral(" "), separador);
    for (const QStringList& um : unidades) Agrega_Item_Combo(um.value(0).trimmed(), QStringLiteral(" "), separador);
    Asigna_Lista_Combo(DETALLE_TOMA, Col_UM, false, fila, false);
}

void manTOMA_FISICA::Form_KeyDown(int& tecla, int shift)
{
    d->Tecla_Procesada = false;
    // Codes 96 to 105 are the digits 0 to 9 of the numeric keypad, so 101 is the 5.
    if ((tecla >= 96 && tecla <= 105) || tecla == Tecla_Decimal) {
        QWidget* foco = QApplication::focusWidget();
        // The quantity box and the grid, including an editor open inside it, take the keypad
        // themselves. With the focus elsewhere the digits go to the quantity, so a user can scan
        // and type an amount without moving.
        if (foco == CANTIDAD || (foco && (foco == DETALLE_TOMA || DETALLE_TOMA->isAncestorOf(foco)))) return;
        QString decimales = CODIGO_PRODUCTO->property("Tag").toString();
        bool manejado = false;
        Teclado_Numerico_Caja(static_cast<short>(tecla), static_cast<short>(shift), CANTIDAD, d->Limpia_Cantidad, manejado, decimales,
                              [this] { return QString::number(Decimales_Cantidad()); });
        // Just a key the helper has used is cleared; otherwise it goes on to the focused control.
        if (manejado) {
            d->Tecla_Procesada = true;
            tecla = 0;
        }
        return;
    }
    // Enter without modifiers records the reading from whichever field has the focus, so a scanner
    // that ends its code with Enter needs no further key.
    if (tecla == Tecla_Enter && shift == 0) {
        tecla = 0;
        Registra_Lectura();
        return;
    }
    if (tecla == Tecla_Escape && shift == 0) {
        tecla = 0;
        Cierra_Forma(this);
    }
}

void manTOMA_FISICA::cmdDEL_BODEGA_Click()
{
    // Works on the code that was looked up, not on the barcode text, so a barcode the file does
    // not know counts as no warehouse.
    const QString bodega = CODIGO_BODEGA->text().trimmed();
    if (bodega.isEmpty()) {
        Muestra_Error(QStringLiteral("Debe ingresar la bodega que desea eliminar las lecturas"));
        CODIGO_BARRAS_BODEGA->setFocus();
        return;
    }
    // Any answer other than yes keeps the readings and returns to the product entry, ready for the
    // next scan.
    if (Muestra_Confirmacion(QStringLiteral("Esta seguro de eliminar las lecturas para la bodega : ") + bodega + QLatin1Char('?'), false)
        != Boton_Si) {
        CODIGO_BARRAS_PRODUCTO->setFocus();
        return;
    }
    // Removes the readings of all locations of the warehouse. If it fails, the grid and the codes
    // stay, still showing what was on screen.
    if (!d->Ejecuta(QStringLiteral("Delete From LECTURA_PRODUCTO Where CODIGO_BODEGA = ?1"), {bodega})) return;
    DETALLE_TOMA->Asigna_MaxRows(0);
    CODIGO_BODEGA->clear();
    CODIGO_BARRAS_BODEGA->setEditText(QString());
    CODIGO_UBICA->clear();
    CODIGO_BARRAS_UBICACION->setEditText(QString());
    // Set outright because emptying a box that is already empty emits no change, and the next
    // location must be read anew.
    d->Releer_Lecturas = true;
    CODIGO_BARRAS_BODEGA->setFocus();
}

void manTOMA_FISICA::cmdDEL_UBICACION_Click()
{
    const QString bodega = CODIGO_BODEGA->text().trimmed();
    const QString ubicacion = CODIGO_UBICA->text().trimmed();
    if (bodega.isEmpty()) {
        Muestra_Error(QStringLiteral("Debe ingresar la bodega que desea eliminar las lecturas"));
        CODIGO_BARRAS_BODEGA->setFocus();
        return;
    }
    // The warehouse is checked first because a location is identified within it; each message
    // leaves the focus on the combo that has to be filled.
    if (ubicacion.isEmpty()) {
        Muestra_Error(QStringLiteral("Debe ingresar la ubicación que desea eliminar las lecturas"));
        CODIGO_BARRAS_UBICACION->setFocus();
        return;
    }
    if (Muestra_Confirmacion(QStringLiteral("Esta seguro de eliminar las lecturas para la bodega : ") + bodega
                                 + QStringLiteral(", y ubicación : ") + ubicacion + QLatin1Char('?'),
                             false)
        != Boton_Si) {
        CODIGO_BARRAS_PRODUCTO->setFocus();
        return;
    }
    // Filters by both codes, so a location with the same code in another warehouse keeps its
    // readings.
    if (!d->Ejecuta(QStringLiteral("Delete From LECTURA_PRODUCTO Where CODIGO_BODEGA = ?1 And CODIGO_UBICACION = ?2"), {bodega, ubicacion}))
        return;
    DETALLE_TOMA->Asigna_MaxRows(0);
    // The warehouse stays in place, so the user can go straight on to another of its locations.
    CODIGO_UBICA->clear();
    CODIGO_BARRAS_UBICACION->setEditText(QString());
    d->Releer_Lecturas = true;
    CODIGO_BARRAS_UBICACION->setFocus();
}

void manTOMA_FISICA::DETALLE_TOMA_ButtonClicked(int col, int fila)
{
    // Buttons of other columns and rows outside the data, such as headers below row 1, are
    // ignored.
    if (col != Col_Etiqueta || fila < 1 || fila > DETALLE_TOMA->MaxRows()) return;
    Decimal etiquetas;
    Lee_Decimal(Val_Texto(Extrae_Codigo_Celda(DETALLE_TOMA, Col_Impresion, fila)), etiquetas);
    // Zero or fewer labels is refused, and the cell to correct becomes the active one.
    if (etiquetas.negativo || Es_Cero(etiquetas)) {
        Muestra_Error(QStringLiteral("Debe ingresar la cantidad de etiquetas con código de barra desea imprimir"));
        DETALLE_TOMA->Activa(Col_Impresion, fila);
        DETALLE_TOMA->setFocus();
        return;
    }
    // Taken from the clicked row and not from the entry boxes, which may hold another product.
    // Trimming makes a cell of blanks count as empty in the check below.
    const QString producto = DETALLE_TOMA->Celda_Texto(Col_Producto, fila).trimmed();
    const QString identificador = DETALLE_TOMA->Celda_Texto(Col_Identificador, fila).trimmed();
    const QString descripcion = DETALLE_TOMA->Celda_Texto(Col_Descripcion, fila).trimmed();
    if (descripcion.isEmpty() || identificador.isEmpty()) {
        Muestra_Error(QStringLiteral("Debe seleccionar el producto al que le generará las etiquetas (la fila seleccionada debe tener "
                                     "algún producto)"));
        DETALLE_TOMA->Activa(Col_Producto, fila);
        return;
    }
    // Halves go to the even count; the cell holds at most 2147483647, which an int holds.
    const int copias = static_cast<int>(std::nearbyint(Texto_Decimal(etiquetas).toDouble()));
    QString formato = QStringLiteral("Datamax.txt");
    Imprime_Etiqueta(producto, identificador, descripcion, copias, formato);
}
