/*
 * Moves the lines of one inventory document to or from a capture file, in a modal dialog run by
 * Intercambia_Captura. Arguments and result travel on the shared value stack. The Documentos table
 * holds what differs between the four kinds of document, so they share the same import code.
 * Export copies a template and fills it from the database. Import checks the file, asks whether to
 * replace or add, has new products created and then writes the lines in one transaction; while new
 * products remain it stops and shows them in a grid, whose button submits the whole import again.
 */
#include "inventory/parMOV_INVE_EI.h"

#include "frame/db/ArchivoCaptura.h"
#include "frame/db/Conexion.h"
#include "frame/db/Decimal.h"
#include "frame/db/Literales.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Login.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Design sizes, in twips.
constexpr int Ancho_Diseno = 6915;
// Least heights of the dialog without and with the new products' list; Muestra_Nuevos takes the
// larger of these and what the layout asks for.
constexpr int Alto_Normal = 1680;
constexpr int Alto_Nuevos = 6855;

const QString Filtro = QStringLiteral("BD (*.mdb)|*.mdb");
// Creamos_renombramos_DB copies this base file to start an export, so the tables that Sincroniza
// fills have to exist in it.
const QString Plantilla = QStringLiteral("maestros.mdb");

// New products' grid columns.
enum {
    // Grid columns count from 1 and have to follow the order of the columna calls in Define_Grid.
    // cmdAGREGAR_Click also names some by number, in the text 3,4,5,6,8,9,10,11,12, so a column
    // added in the middle means changing all three places.
    Col_EI_Crea = 1,
    Col_EI_Cantidad,
    Col_EI_Producto,
    Col_EI_Descripcion,
    Col_EI_Identificador,
    Col_EI_Tipo_Costo,
    Col_EI_Costo,
    Col_EI_Tipo_Prod,
    Col_EI_Tipo_Subcodigo,
    Col_EI_Familia,
    Col_EI_Subfamilia,
    Col_EI_Marca
};

// What each kind of document is called, where its lines are and how one is written.
struct Documento {
    const char* tipo;
    const char* exportado;  // "Se generó correctamente el archivo para ..."
    const char* contiene;   // "Se detectó que ya posee información en ..."
    const char* elimina;    // "Hubo error al eliminar los detalles en ..."
    const char* tabla;      // its lines
    // Llaves_Documento takes this many keys, so it has to agree with the placeholders of
    // condicion: 1 key gives $1 and $2, 3 keys give $1 to $4.
    int llaves;             // the document's keys after the company, the number last
    const char* condicion;  // its lines: the company as $1, then its keys
    bool con_bodega;        // a line's warehouse is the one read (else the document's)
    const char* cantidad;   // a line's quantity
    const char* llamada;    // writes a line: company, keys, [warehouse,] location, product, unit, quantity
};
// The parameter numbers in llamada must follow the order in which Importa_Grupo gathers its
// values. For MI the company and three keys are $1 to $4, then location $5, product $6, unit $7
// and quantity $8. TM puts the line's warehouse at $3, after company and number. TB takes one
// value more, the destination location, as $8.
const Documento Documentos[] = {
    {"TM", "toma física", "la toma física", "la toma física", "IN_TOMA_FISICA_DET", 1,
     " Where CODIGO_EMPRESA = $1 And NUMERO_TOMA = $2::numeric", true, "CANTIDAD_FISCA_UM",
     "Select abc_IN_TOMA_FISICA_DET(p_codigo_empresa => $1, p_numero_toma => $2::numeric, p_codigo_bodega => $3,"
     " p_codigo_ubica => $4, p_codigo_producto => $5, p_codigo_um => $6, p_cantidad_fisca_um => $7::numeric)"},
    {"IC", "ingreso con costo", "el ingreso", "el ingreso", "IN_INGRESO_DET", 3,
     " Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2 And CODIGO_TIPO_INGRESO = $3 And NUMERO_INGRESO = $4::numeric", true,
     "CANTIDAD_PRODUCTO_UM",
     "Select abc_IN_INGRESO_DET(p_codigo_empresa => $1, p_codigo_sucursal => $2, p_codigo_tipo_ingreso => $3,"
     " p_numero_ingreso => $4::numeric, p_codigo_bodega => $5, p_codigo_ubica => $6, p_codigo_producto => $7,"
     " p_codigo_um => $8, p_costo_unitario_compra => 0, p_cantidad_producto_um => $9::numeric, p_cantidad_bonificada_um => 0)"},
    {"MI", "movimiento de inventario", "el movimiento", "el movimiento", "IN_MOVIMIENTO_DET", 3,
     " Where CODIGO_EMPRESA = $1 And CODIGO_BODEGA = $2 And CODIGO_TIPO_MOVIMIENTO = $3 And NUMERO_MOVIMIENTO = $4::numeric",
     false, "ENTRADA_UM + SALIDA_UM",
     "Select abc_IN_MOVIMIENTO_DET(p_codigo_empresa => $1, p_codigo_bodega => $2, p_codigo_tipo_movimiento => $3,"
     " p_numero_movimiento => $4::numeric, p_codigo_ubica => $5, p_codigo_producto => $6, p_codigo_um => $7,"
     " p_cantidad => $8::numeric)"},
    {"TB", "traslado entre bodegas", "el traslado entre bodegas", "el traslado", "IN_TRASLADO_BODEGA_DET", 2,
     " Where CODIGO_EMPRESA = $1 And CODIGO_BODEGA = $2 And NUMERO_TRASLADO = $3::numeric", false, "CANTIDAD_TRASLADO_UM",
     "Select abc_IN_TRASLADO_BODEGA_DET(p_codigo_empresa => $1, p_codigo_bodega => $2, p_numero_traslado => $3::numeric,"
     " p_codigo_ubica => $4, p_codigo_producto => $5, p_codigo_um => $6, p_cantidad_traslado_um => $7::numeric,"
     " p_ubica_destino => $8)"},
};

// Returns a pointer into the constant table, valid for the life of the program, or nullptr for a
// kind that is not listed; Form_Activate then closes the dialog.
const Documento* Busca_Documento(const QString& tipo)
{
    for (const Documento& doc : Documentos)
        if (tipo == QLatin1String(doc.tipo)) return &doc;
    return nullptr;
}

// A document number as the file's name writes it: at least ten digits, zero-padded.
QString Numero_Nombre(const QString& numero)
{
    Decimal valor;
    QString entero = Lee_Decimal(numero.trimmed(), valor) ? valor.entero : QString();
    if (entero == QLatin1String("0")) entero.clear();
    // Pads without cutting: 45 gives 0000000045, a number of twelve digits keeps all twelve, and a
    // text that is no number gives ten zeros.
    return entero.rightJustified(10, QLatin1Char('0'));
}

// A part of the name taken from a key: a separator in it would lead the file into another folder.
QString Parte_Nombre(QString texto)
{
    return texto.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
}

QString Con_Barra(QString carpeta)
{
    if (!carpeta.endsWith(QLatin1Char('/'))) carpeta += QLatin1Char('/');
    return carpeta;
}

}  // namespace

struct parMOV_INVE_EI::Privado {
    // The keys follow the company in the order of the document's condition: TM has the count's
    // number in llave[0], TB the warehouse and the number in the first two.
    QString tipo, llave[4], modo;
    const Documento* documento = nullptr;
    bool exito = false;
    // Keeps Form_Load from taking arguments off the stack again if the dialog is shown a second
    // time.
    bool cargado = false;
    bool cerrado = false;
    // Read when the new products are listed.
    QString etiqueta_identificador;
    // The company's stock unit; Crea_Producto gives it the factor 1 without asking.
    QString unidad_st;
    bool Exporta() const { return modo == QLatin1String("E"); }
};

// Builds the controls and connections before it is known whether to export or import; title,
// caption and choice of icon wait for Form_Load.
parMOV_INVE_EI::parMOV_INVE_EI(QWidget* parent) : QDialog(parent), d(std::make_unique<Privado>())
{
    setObjectName(QStringLiteral("parMOV_INVE_EI"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);

    Botones = new QToolBar(this);
    Botones->setObjectName(QStringLiteral("Botones"));
    Botones->setIconSize(QSize(24, 24));
    Botones->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Agrega_Boton(Botones, QStringLiteral("Aceptar"), QStringLiteral("Acepta&r"))->setToolTip(QStringLiteral("Grabar los parámetros"));
    Agrega_Boton(Botones, QStringLiteral("Cancelar"), QStringLiteral("Cance&lar"))
        ->setToolTip(QStringLiteral("Regresar a pantalla anterior"));
    Asigna_Imagenes(Botones, 24);
    connect(Botones, &QToolBar::actionTriggered, this, [this](QAction* a) { Botones_ButtonClick(Clave_Boton(a)); });

    ARCHIVO = new QLineEdit(this);
    ARCHIVO->setObjectName(QStringLiteral("ARCHIVO"));
    ARCHIVO->setFrame(false);
    ARCHIVO->setMaxLength(200);
    ARCHIVO->installEventFilter(this);
    lblARCHIVO = Nueva_Etiqueta(this, QStringLiteral("lblARCHIVO"), QString(), ARCHIVO);
    cmdDIALOG = new QPushButton(QStringLiteral("..."), this);
    cmdDIALOG->setObjectName(QStringLiteral("cmdDIALOG"));
    cmdDIALOG->setAccessibleName(QStringLiteral("Buscar archivo"));
    // A push button in a QDialog is auto-default and would take Enter for itself, while Enter is
    // meant to accept the dialog.
    cmdDIALOG->setAutoDefault(false);
    cmdDIALOG->setFixedWidth(cmdDIALOG->fontMetrics().horizontalAdvance(QStringLiteral("...")) + Pixeles(300));
    connect(cmdDIALOG, &QPushButton::clicked, this, [this] { cmdDIALOG_Click(); });
    const QStyle::StandardPixmap imagenes[2] = {QStyle::SP_DialogSaveButton, QStyle::SP_DialogOpenButton};
    for (int i = 0; i < 2; ++i) {
        IMG[i] = new QLabel(this);
        IMG[i]->setObjectName(QStringLiteral("IMG%1").arg(i));
        IMG[i]->setPixmap(style()->standardIcon(imagenes[i]).pixmap(24, 24));
    }

    frmNUEVOS = new QGroupBox(QStringLiteral("Nuevos productos generados en movimiento :"), this);
    frmNUEVOS->setObjectName(QStringLiteral("frmNUEVOS"));
    NEW_PROD = new Grid(frmNUEVOS);
    NEW_PROD->setObjectName(QStringLiteral("NEW_PROD"));
    NEW_PROD->setAccessibleName(frmNUEVOS->title());
    cmdAGREGAR = new QPushButton(QStringLiteral("&Agregar"), frmNUEVOS);
    cmdAGREGAR->setObjectName(QStringLiteral("cmdAGREGAR"));
    cmdAGREGAR->setAutoDefault(false);
    connect(cmdAGREGAR, &QPushButton::clicked, this, [this] { cmdAGREGAR_Click(); });
    auto* capa_nuevos = new QVBoxLayout(frmNUEVOS);
    capa_nuevos->addWidget(NEW_PROD, 1);
    capa_nuevos->addWidget(cmdAGREGAR, 0, Qt::AlignRight);
    frmNUEVOS->hide();
    // The list is filled as the cell is entered, so it shows the codes active at that moment; rows
    // below 1 are not data. The subfamily is left out because its list depends on the row's family
    // and is filled when that changes.
    connect(NEW_PROD, &Grid::Deja_Celda, this, [this](int, int, int nueva_col, int nueva_fila, bool&) {
        if (nueva_fila >= 1 && (nueva_col == Col_EI_Tipo_Prod || nueva_col == Col_EI_Tipo_Subcodigo || nueva_col == Col_EI_Familia
                                || nueva_col == Col_EI_Marca))
            Llena_Lista_Celda(nueva_col, nueva_fila);
    });
    // A new family makes the row's subfamily list stale, so it is read again.
    connect(NEW_PROD, &Grid::Cambio, this, [this](int col, int fila) {
        if (col == Col_EI_Familia && fila >= 1) Llena_Lista_Celda(Col_EI_Subfamilia, fila);
    });

    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(Pixeles(30), Pixeles(30), Pixeles(30), Pixeles(30));
    capa->addWidget(Botones);
    // The caption above the path, so that a long path stays in sight.
    auto* archivo = new QGridLayout;
    archivo->addWidget(IMG[0], 0, 0, 2, 1);
    archivo->addWidget(IMG[1], 0, 0, 2, 1);
    archivo->addWidget(lblARCHIVO, 0, 1, 1, 2);
    archivo->addWidget(ARCHIVO, 1, 1);
    archivo->addWidget(cmdDIALOG, 1, 2);
    archivo->setColumnStretch(1, 1);
    capa->addLayout(archivo);
    capa->addWidget(frmNUEVOS, 1);

    // The window sees every key before its controls: Enter and Alt+R accept, Esc and Alt+L cancel.
    Instala_Vista_Previa(this, [this](int& tecla, int shift) {
        Teclas_Aceptar_Cancelar(tecla, shift, this, [this](const QString& clave) { Botones_ButtonClick(clave); });
    });
}

// Defined here, where Privado is complete, since unique_ptr has to see the whole type to delete
// it.
parMOV_INVE_EI::~parMOV_INVE_EI() = default;

// Loads once, at the first showing: Form_Load runs at once to set title and size, and
// Form_Activate is queued for the event loop.
void parMOV_INVE_EI::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (d->cargado) return;
    d->cargado = true;
    Form_Load();
    // What the activation asks (an existing file to delete) comes once the dialog is in view.
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

// Selects the path when the field gains focus. The zero timer waits until the focus event, and the
// mouse press that may have caused it, are over; otherwise the click would place the cursor and
// drop the selection.
bool parMOV_INVE_EI::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == ARCHIVO && evento->type() == QEvent::FocusIn)
        QTimer::singleShot(0, ARCHIVO, [this] { Selecciona_Texto(ARCHIVO); });
    return QDialog::eventFilter(objeto, evento);
}

// Takes the arguments off the shared stack and fits captions, icons and size to the operation. An
// unknown kind is not refused here but in Form_Activate.
void parMOV_INVE_EI::Form_Load()
{
    d->exito = false;
    Modo_Forma = 3;
    // The stack is last in, first out: Intercambia_Captura pushes the kind, three keys, a fourth
    // value and the mode, so the mode comes out first, then llave[3] down to llave[0], then the
    // kind. Both lists have to change together.
    d->modo = Desapila_Valor().toString().trimmed().toUpper();
    for (int i = 3; i >= 0; --i) d->llave[i] = Texto_Valor(Desapila_Valor());
    d->tipo = Desapila_Valor().toString().trimmed().toUpper();
    d->documento = Busca_Documento(d->tipo);
    const bool exporta = d->Exporta();
    IMG[0]->setVisible(exporta);
    IMG[1]->setVisible(!exporta);
    lblARCHIVO->setText(QStringLiteral("Archivo ")
                        + (exporta ? QStringLiteral("a ser creado como resultado") : QStringLiteral("que contiene datos a ser importados"))
                        + QStringLiteral(" :"));
    setWindowTitle(QString());
    Asigna_Titulo(this, (exporta ? QStringLiteral("Exportación para") : QStringLiteral("Importación de"))
                            + QStringLiteral(" movimientos de productos"));
    Muestra_Nuevos(false);
    Restaura_Posicion(this, false, false);
}

// Refuses an unknown kind or mode, then proposes a file name. For an export this may already ask
// about an existing file, and declining closes the dialog.
void parMOV_INVE_EI::Form_Activate()
{
    // Only the four documents have a capture file, and only export or import is asked of it.
    if (!d->documento || (d->modo != QLatin1String("E") && d->modo != QLatin1String("I"))) {
        Muestra_Error(QStringLiteral("El documento (") + d->tipo + QStringLiteral(") o la operación (") + d->modo
                      + QStringLiteral(") indicados no corresponden a un intercambio con el archivo de captura"));
        reject();
        return;
    }
    const QString nombre = Obtiene_Nombre(QString());
    if (nombre == QLatin1String("UNLOAD")) {
        reject();
        return;
    }
    ARCHIVO->setText(nombre);
    ARCHIVO->setFocus();
}

// Shows or hides the new products and fixes the dialog to the size of that state: the larger of
// the design size and what the layout needs, so that larger fonts do not cut the controls.
void parMOV_INVE_EI::Muestra_Nuevos(bool visibles)
{
    frmNUEVOS->setVisible(visibles);
    const int alto = Pixeles(visibles ? Alto_Nuevos : Alto_Normal);
    // setFixedSize left minimum and maximum equal; both are released, and the layout recalculated,
    // before the new size hints are read.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    layout()->activate();
    setFixedSize(std::max(Pixeles(Ancho_Diseno), sizeHint().width()),
                 std::max(alto, visibles ? minimumSizeHint().height() : sizeHint().height()));
}

// Composes the full path from folder, kind, company, keys and padded number: TM for company 01 and
// count 45 gives TM_010000000045.MDB. On export an existing file is offered for deletion; a
// refusal returns the word UNLOAD, on which both callers close the dialog. No composed path can
// equal it, as those end in .MDB.
QString parMOV_INVE_EI::Obtiene_Nombre(const QString& carpeta)
{
    // The window title doubles as the section of the saved settings, so other wording in Form_Load
    // would leave the remembered folder behind.
    const QString seccion = windowTitle();
    QString ruta = Con_Barra(carpeta.isEmpty() ? Lee_Configuracion(seccion, QStringLiteral("ARCHIVO"), Con_Barra(QDir::homePath()))
                                               : carpeta);
    ruta += d->tipo + QLatin1Char('_') + Parte_Nombre(Empresa_Actual());
    if (d->tipo == QLatin1String("TM")) {
        ruta += Numero_Nombre(d->llave[0]);
    } else if (d->tipo == QLatin1String("TB")) {
        ruta += Parte_Nombre(QString(d->llave[0]).remove(QLatin1Char(' '))) + Numero_Nombre(d->llave[1]);
    } else {
        ruta += Parte_Nombre(d->llave[0]) + Parte_Nombre(d->llave[1].trimmed()) + Numero_Nombre(d->llave[2]);
    }
    ruta += QStringLiteral(".MDB");
    if (d->Exporta() && QFileInfo::exists(ruta)) {
        if (Muestra_Confirmacion(QStringLiteral("Se detectó que el archivo: ") + ruta
                                     + QStringLiteral(", ya existe! Desea eliminar la información del archivo y crear uno nuevo?"),
                                 false)
            != Boton_Si)
            return QStringLiteral("UNLOAD");
        // The old file goes as soon as the user agrees, before Aceptar is pressed; cancelling
        // later does not bring it back.
        QFile::remove(ruta);
    }
    return ruta;
}

// Lets the user pick the file, repeating until the extension fits or the pick is cancelled. An
// import takes the file as chosen; an export keeps just its folder and composes the name there.
// The folder is remembered for the next time.
void parMOV_INVE_EI::cmdDIALOG_Click()
{
    const bool exporta = d->Exporta();
    QString elegido;
    QString carpeta = Separa_Ruta(ARCHIVO->text(), false, false, false);
    for (;;) {
        QFileDialog dialogo(this);
        dialogo.setObjectName(QStringLiteral("CDialog"));
        dialogo.setNameFilter(QStringLiteral("BD (*.mdb)"));
        // Qt's own dialog: a platform one would bypass the dialog service that runs every modal window.
        dialogo.setOption(QFileDialog::DontUseNativeDialog);
        // Obtiene_Nombre asks about an existing file itself, under the composed name; a question
        // here would concern the name picked, which is not the one written.
        dialogo.setOption(QFileDialog::DontConfirmOverwrite);
        dialogo.setFileMode(exporta ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialogo.setAcceptMode(exporta ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialogo.setDirectory(carpeta);
        dialogo.selectFile(Separa_Ruta(ARCHIVO->text(), false, false, true));
        elegido.clear();
        if (Dialogos().Ejecuta_Modal(dialogo) == QDialog::Accepted && !dialogo.selectedFiles().isEmpty())
            elegido = dialogo.selectedFiles().constFirst();
        if (elegido.trimmed().isEmpty()) {
            ARCHIVO->setFocus();
            return;
        }
        // Case does not matter: stock.mdb gives .MDB, which the filter text contains, while
        // stock.txt gives .TXT, which it does not, and the dialog opens again.
        if (Filtro.toUpper().contains(elegido.right(4).toUpper())) break;
        Muestra_Error(QStringLiteral("El archivo que ha seleccionado NO CORRESPONDE con el formato indicado, por favor utilize un "
                                     "archivo que corresponda al formato soportado"));
        carpeta = Separa_Ruta(elegido, false, false, false);
    }
    if (exporta) {
        // The file is always called by its composed name: only the folder chosen counts.
        const QString nombre = Obtiene_Nombre(Separa_Ruta(elegido, false, false, false));
        if (nombre == QLatin1String("UNLOAD")) {
            reject();
            return;
        }
        ARCHIVO->setText(nombre);
    } else {
        ARCHIVO->setText(elegido);
    }
    Guarda_Configuracion(windowTitle(), QStringLiteral("ARCHIVO"), Separa_Ruta(ARCHIVO->text(), false, false, false));
}

// Entry point for buttons, keys and the resubmission after Agregar. An operation that returns
// false leaves the dialog open, so the user can correct and accept again.
void parMOV_INVE_EI::Botones_ButtonClick(const QString& clave)
{
    if (d->cerrado || !d->documento) return;
    if (clave == QLatin1String("Cancelar")) {
        reject();
        return;
    }
    if (clave != QLatin1String("Aceptar")) return;
    const bool hecho = d->Exporta() ? Exporta_Info() : Importa_Info();
    if (!hecho) return;
    d->exito = true;
    accept();
}

// accept(), reject() and the window's close button end here, so a result is pushed whichever way
// the dialog closes. Intercambia_Captura takes one value off the stack; the flag keeps a second
// call from pushing another.
void parMOV_INVE_EI::done(int resultado)
{
    if (!d->cerrado) {
        d->cerrado = true;
        Guarda_Posicion(this);
        Apila_Valor(d->exito);
    }
    QDialog::done(resultado);
}

// ---------------------------------------------------------------------------------------------
// Export

bool parMOV_INVE_EI::Creamos_renombramos_DB()
{
    const QString plantilla = Ruta_Archivo_Sistema(Plantilla);
    if (!QFileInfo::exists(plantilla)) {
        Muestra_Error(QStringLiteral("No existe el archivo base: ") + plantilla
                      + QStringLiteral(". IMPOSIBLE CONTINUAR, CONTACTE A SU ADMINISTRADOR."));
        return false;
    }
    const QString destino = ARCHIVO->text();
    // QFile::copy does not overwrite, so a file in the way has to go first; if it cannot be
    // removed, the copy fails and that is reported.
    if (QFileInfo::exists(destino)) QFile::remove(destino);
    if (!QFile::copy(plantilla, destino)) {
        Muestra_Error(QStringLiteral("No se pudo crear el archivo: ") + destino);
        return false;
    }
    // The template may be read-only where it is installed; its copy is written to.
    QFile(destino).setPermissions(QFile(destino).permissions() | QFileDevice::WriteOwner);
    return true;
}

// Copies the result of one query into one table of the capture file. Abre_Consulta_Parametros is
// false both when the query fails and when it finds no rows; the field count tells them apart, as
// a query that ran has columns even without rows. Valida_Datos and Confirma_Importacion use the
// same test.
bool parMOV_INVE_EI::Sincroniza(const QString& tabla, int columnas, const QString& consulta, const QList<QVariant>& valores)
{
    // No rows leave the table empty; a failed query has been shown.
    if (!Abre_Consulta_Parametros(consulta, valores)) return Resultado_BD().Total_Campos() > 0;
    ArchivoCaptura archivo(ARCHIVO->text(), true);
    const bool ok = archivo.Copia_Filas(tabla, columnas, Resultado_BD());
    Resultado_BD().Limpia();
    return ok;
}

bool parMOV_INVE_EI::Exporta_Info()
{
    if (Lee_DSN_Access().isEmpty()) return false;
    if (!Exporta_Archivo()) return false;
    Muestra_Aviso(QStringLiteral("Se generó correctamente el archivo para ") + QString::fromUtf8(d->documento->exportado)
                  + QStringLiteral("."));
    return true;
}

// Creates the file, has the database prepare the products, then fills warehouses, locations, units
// and products. It stops at the first failure.
bool parMOV_INVE_EI::Exporta_Archivo()
{
    Cursor_Espera espera;
    if (!Creamos_renombramos_DB()) return false;
    const QString empresa = Empresa_Actual();
    // Has to come before the two product queries: they read the rows of TM_IN_TOMA_FISICA that
    // carry this backend's process id, so the call and the queries depend on one and the same
    // database connection.
    if (!Ejecuta_Parametros(QStringLiteral("Select IN_FISICO_Exporta(p_codigo_empresa => $1)"), {empresa})) {
        Muestra_Error(QStringLiteral("No se pudo generar los productos para la sincronización."));
        return false;
    }
    // Values for $1 and $2 of both queries. The first key is the count's number for TM, the
    // company's branch for IC and the warehouse for MI and TB, so one list serves the three cases.
    const QList<QVariant> llaves{empresa, d->llave[0].trimmed()};
    QString bodegas, ubicaciones;
    if (d->tipo == QLatin1String("TM")) {
        bodegas = QStringLiteral("Select rtrim(T.CODIGO_EMPRESA), rtrim(T.CODIGO_BODEGA), rtrim(B.CODIGO_BARRAS)"
                                 "  From IN_TOMA_FISICA_BODEGA T, IN_BODEGA B"
                                 " Where T.CODIGO_EMPRESA = $1 And T.NUMERO_TOMA = $2::numeric"
                                 "   And T.CODIGO_EMPRESA = B.CODIGO_EMPRESA And T.CODIGO_BODEGA = B.CODIGO_BODEGA");
        // A location whose bar code is null takes its own code instead, so the file has something
        // to read for it.
        ubicaciones = QStringLiteral("Select rtrim(T.CODIGO_BODEGA), rtrim(U.CODIGO_UBICA), rtrim(coalesce(U.CODIGO_BARRAS, U.CODIGO_UBICA))"
                                     "  From IN_TOMA_FISICA_BODEGA T, IN_UBICACION U"
                                     " Where T.CODIGO_EMPRESA = $1 And T.NUMERO_TOMA = $2::numeric"
                                     "   And T.CODIGO_EMPRESA = U.CODIGO_EMPRESA And T.CODIGO_BODEGA = U.CODIGO_BODEGA");
    } else if (d->tipo == QLatin1String("IC")) {
        bodegas = QStringLiteral("Select rtrim(B.CODIGO_EMPRESA), rtrim(B.CODIGO_BODEGA), rtrim(B.CODIGO_BARRAS)"
                                 "  From IN_BODEGA_SUCURSAL S, IN_BODEGA B"
                                 " Where S.CODIGO_EMPRESA = $1 And S.CODIGO_SUCURSAL = $2"
                                 "   And S.CODIGO_EMPRESA = B.CODIGO_EMPRESA And S.CODIGO_BODEGA = B.CODIGO_BODEGA");
        ubicaciones = QStringLiteral("Select rtrim(U.CODIGO_BODEGA), rtrim(U.CODIGO_UBICA), rtrim(coalesce(U.CODIGO_BARRAS, U.CODIGO_UBICA))"
                                     "  From IN_BODEGA_SUCURSAL S, IN_UBICACION U"
                                     " Where S.CODIGO_EMPRESA = $1 And S.CODIGO_SUCURSAL = $2"
                                     "   And S.CODIGO_EMPRESA = U.CODIGO_EMPRESA And S.CODIGO_BODEGA = U.CODIGO_BODEGA");
    } else {
        // MI and TB work on one warehouse, the one in the document's key; for a transfer that is
        // the origin.
        bodegas = QStringLiteral("Select rtrim(CODIGO_EMPRESA), rtrim(CODIGO_BODEGA), rtrim(CODIGO_BARRAS)"
                                 "  From IN_BODEGA Where CODIGO_EMPRESA = $1 And CODIGO_BODEGA = $2");
        ubicaciones = QStringLiteral("Select rtrim(CODIGO_BODEGA), rtrim(CODIGO_UBICA), rtrim(coalesce(CODIGO_BARRAS, CODIGO_UBICA))"
                                     "  From IN_UBICACION Where CODIGO_EMPRESA = $1 And CODIGO_BODEGA = $2");
    }
    // The numbers 3, 3, 2 and 6 are the columns each query selects and have to change with them.
    if (!Sincroniza(QStringLiteral("IN_BODEGA"), 3, bodegas, llaves)
        || !Sincroniza(QStringLiteral("IN_UBICACION"), 3, ubicaciones, llaves)
        || !Sincroniza(QStringLiteral("IN_PRODUCTO_UM"), 2,
                       QStringLiteral("Select Distinct rtrim(P.CODIGO_PRODUCTO), rtrim(U.CODIGO_UM)"
                                      "  From TM_IN_TOMA_FISICA P, IN_PRODUCTO_UM U"
                                      " Where U.CODIGO_EMPRESA = $1 And U.CODIGO_PRODUCTO = P.CODIGO_PRODUCTO"
                                      "   And P.PROCESO_ID = pg_backend_pid()"),
                       {empresa})
        || !Sincroniza(QStringLiteral("IN_PRODUCTO"), 6,
                       QStringLiteral("Select Distinct rtrim(CODIGO_PRODUCTO), DESCRIPCION_PRODUCTO, CODIGO_IDENTIFICADOR,"
                                      "       rtrim(UNIDAD_SUGERIDA), DECIMALES, 0"
                                      "  From TM_IN_TOMA_FISICA Where PROCESO_ID = pg_backend_pid()"),
                       {}))
        return false;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Import

namespace {

// The readings of one group travel as their texts, blank-separated, and the database adds them up
// exactly (a reading stored as a binary fraction in the file is read back as its decimal text).
const QString Suma_Lecturas = QStringLiteral("(Select coalesce(sum(x::numeric), 0) From unnest(string_to_array(%1, ' ')) x)");

// The query's one value, "" when it failed (the failure has been shown).
QString Valor_Parametros(const QString& sql, const QList<QVariant>& valores)
{
    const bool hay = Abre_Consulta_Parametros(sql, valores);
    // Also empty when the query ran but found no row, as for a destination warehouse without
    // locations.
    const QString valor = hay ? Resultado_BD().Texto(1) : QString();
    Resultado_BD().Limpia();
    return valor;
}

}  // namespace

// Runs the import from the checks to the commit. The steps that ask the user come first and the
// transaction opens after them, so no question is left waiting inside it. False leaves the dialog
// open; that includes the case of new products, where nothing has failed but the user has to
// complete them.
bool parMOV_INVE_EI::Importa_Info()
{
    if (!Valida_Datos()) return false;
    const int codigo = Confirma_Importacion();
    if (codigo == Boton_Cancelar) return false;
    // When this stops the import, the grid's Agregar button later starts it again from the top, so
    // the question above comes once more if the document has lines.
    if (!Nuevos_productos()) return false;
    Cursor_Espera espera;
    // The file is read whole before the transaction: it stays as it is whatever happens.
    QList<QStringList> grupos;
    {
        // The readings of one warehouse, location, product and unit arrive as one row, their
        // quantities joined by blanks in the fifth column: 2 and 3.5 give the text 2 3.5.
        ArchivoCaptura archivo(ARCHIVO->text(), false);
        if (!archivo.Lee(QStringLiteral("Select CODIGO_BODEGA, CODIGO_UBICACION, CODIGO_PRODUCTO, CODIGO_UM,"
                                        "       group_concat(CANTIDAD, ' ')"
                                        "  From LECTURA_PRODUCTO"
                                        " Group By CODIGO_BODEGA, CODIGO_UBICACION, CODIGO_PRODUCTO, CODIGO_UM"),
                         {}, grupos))
            return false;
    }
    // The deletion, the lines and the TM calculation form one unit: each failure below returns
    // before Confirma, so the old lines are not given up for half an import.
    Transaccion transaccion;
    if (!transaccion.Abierta()) return false;
    if (!Inicializa_Importacion(codigo)) return false;
    // Only transfers have a destination location; for the other kinds it stays empty and
    // Importa_Grupo does not send it.
    QString destino;
    if (d->tipo == QLatin1String("TB")) {
        // The last location of the destination warehouse, in the order of their codes.
        destino = Valor_Parametros(QStringLiteral("Select rtrim(U.CODIGO_UBICA)"
                                                  "  From IN_TRASLADO_BODEGA_ENC E, IN_UBICACION U"
                                                  " Where E.CODIGO_EMPRESA = $1 And E.CODIGO_BODEGA = $2"
                                                  "   And E.NUMERO_TRASLADO = $3::numeric"
                                                  "   And E.CODIGO_EMPRESA = U.CODIGO_EMPRESA And E.BODEGA_DESTINO = U.CODIGO_BODEGA"
                                                  " Order By U.CODIGO_UBICA Desc Limit 1"),
                                   {Empresa_Actual(), d->llave[0].trimmed(), d->llave[1].trimmed()})
                      .trimmed();
    }
    for (const QStringList& grupo : grupos) {
        if (!Importa_Grupo(grupo, destino)) {
            Muestra_Error(QStringLiteral("Hubo error al agregar los detalles identificados en el archivo, IMPOSIBLE IMPORTAR LA "
                                         "INFORMACION"));
            return false;
        }
    }
    // Runs after the lines are in, because it works out the records missing from the count.
    if (d->tipo == QLatin1String("TM")
        && !Ejecuta_Parametros(QStringLiteral("Select IN_Comp_Toma_Fisica(p_codigo_empresa => $1, p_numero_toma => $2::numeric)"),
                               {Empresa_Actual(), d->llave[0].trimmed()})) {
        Muestra_Error(QStringLiteral("Hubo error al calcular los registros faltantes desde el sistema, IMPOSIBLE IMPORTAR LA "
                                     "INFORMACION"));
        return false;
    }
    return transaccion.Confirma();
}

// Checks the file before anything is asked or changed: it exists, it opens and, for a TM, the
// products read fall within the count's limits. Products outside them are gathered and shown in
// one message instead of stopping at the first.
bool parMOV_INVE_EI::Valida_Datos()
{
    if (!QFileInfo(ARCHIVO->text()).isFile()) {
        Muestra_Error(QStringLiteral("El archivo especificado NO EXISTE, puede utilizar el boton '") + cmdDIALOG->text()
                      + QStringLiteral("' para navegar en los directorios y encontrar el archivo"));
        ARCHIVO->setFocus();
        return false;
    }
    if (Lee_DSN_Access().isEmpty()) return false;
    ArchivoCaptura archivo(ARCHIVO->text(), false);
    if (!archivo.Abierto()) {
        ARCHIVO->setFocus();
        return false;
    }
    if (d->tipo != QLatin1String("TM")) return true;
    QList<QStringList> leidos;
    if (!archivo.Lee(QStringLiteral("Select Distinct CODIGO_PRODUCTO From LECTURA_PRODUCTO"), {}, leidos)) return false;
    const QString empresa = Empresa_Actual();
    if (!Abre_Consulta_Parametros(QStringLiteral("Select rtrim(CODIGO_FAMILIA_I), rtrim(CODIGO_FAMILIA_F), CODIGO_PRODUCTO_I,"
                                                 "       CODIGO_PRODUCTO_F"
                                                 "  From IN_TOMA_FISICA_ENC Where CODIGO_EMPRESA = $1 And NUMERO_TOMA = $2::numeric"),
                                  {empresa, d->llave[0].trimmed()})
        && Resultado_BD().Total_Campos() == 0)
        return false;
    const QString familia_i = Resultado_BD().Texto(1).trimmed(), familia_f = Resultado_BD().Texto(2).trimmed();
    const QString producto_i = Resultado_BD().Texto(3).trimmed(), producto_f = Resultado_BD().Texto(4).trimmed();
    Resultado_BD().Limpia();
    // The count's limits as the database applies them: the families both or neither, each end of
    // the products on its own.
    QString condicion;
    // The values of existe + condicion: $1 the company, $2 a slot the loop fills with each
    // product, then the limits that are set. A product limit is numbered by the list's length once
    // it is added: without families, P100 to P200 become $3 and $4; with families in those places
    // they become $5 and $6.
    QList<QVariant> limites{empresa, QString()};
    if (!familia_i.isEmpty()) {
        condicion += QStringLiteral(" And CODIGO_FAMILIA Between $3 And $4");
        limites << familia_i << familia_f;
    }
    if (!producto_i.isEmpty()) {
        limites << producto_i;
        condicion += QStringLiteral(" And CODIGO_PRODUCTO >= $") + QString::number(limites.size());
    }
    if (!producto_f.isEmpty()) {
        limites << producto_f;
        condicion += QStringLiteral(" And CODIGO_PRODUCTO <= $") + QString::number(limites.size());
    }
    const QString existe = QStringLiteral("Select 1 From IN_PRODUCTO Where CODIGO_EMPRESA = $1 And CODIGO_PRODUCTO = $2");
    QString lista;
    for (const QStringList& fila : leidos) {
        const QString producto = fila.value(0).trimmed();
        limites[1] = producto;
        // A product the central database does not know is a new product, created before the lines.
        if (!Abre_Consulta_Parametros(existe, {empresa, producto})) {
            if (Resultado_BD().Total_Campos() == 0) return false;
            continue;
        }
        if (condicion.isEmpty()) continue;
        // The same product with the limits added: a row found means it is within them.
        if (Abre_Consulta_Parametros(existe + condicion, limites)) continue;
        if (Resultado_BD().Total_Campos() == 0) return false;
        if (!lista.isEmpty()) lista += QLatin1Char('\n');
        lista += QStringLiteral("    --> ") + QString(producto).remove(QLatin1Char(' '));
    }
    Resultado_BD().Limpia();
    if (lista.isEmpty()) return true;
    Muestra_Error(QStringLiteral("Se detectó que algunos de los productos a importar tienen conflicto con las condiciones de la toma "
                                 "física, cambie las condiciones de la toma o elimine del archivo a importar los siguientes "
                                 "productos: \n")
                  + lista);
    return false;
}

namespace {

// The company and the document's keys, the values of its condition.
QList<QVariant> Llaves_Documento(const Documento& doc, const QString (&llave)[4])
{
    QList<QVariant> valores{Empresa_Actual()};
    // TM has one key and gives two values, $1 and $2; MI has three and gives four. Keys beyond
    // those are left out, since the statement has no placeholder for them.
    for (int i = 0; i < doc.llaves; ++i) valores << llave[i].trimmed();
    return valores;
}

}  // namespace

// Decides how the lines are to be written, and returns a button's code even when nobody is asked:
// Boton_No when the document has no lines, as there is nothing to replace, and Boton_Cancelar when
// the query failed, so that the import stops.
int parMOV_INVE_EI::Confirma_Importacion()
{
    const bool hay = Abre_Consulta_Parametros(QStringLiteral("Select 1 From ") + QLatin1String(d->documento->tabla)
                                                  + QLatin1String(d->documento->condicion),
                                              Llaves_Documento(*d->documento, d->llave));
    // Worked out before Limpia, which empties the result whose fields are counted.
    const bool fallo = !hay && Resultado_BD().Total_Campos() == 0;
    Resultado_BD().Limpia();
    if (fallo) return Boton_Cancelar;
    if (!hay) return Boton_No;
    return Muestra_Confirmacion(QStringLiteral("Se detectó que ya posee información en ") + QString::fromUtf8(d->documento->contiene)
                                    + QStringLiteral(", DESEA REEMPLAZAR LOS DETALLES EXISTENTES (Presione Yes/Si); DESEA ACUMULAR LA "
                                                     "INFORMACION (Presione No); NO DESEA IMPORTAR LOS DATOS (Presione Cancel)"),
                                true);
}

// Deletes the document's lines if the user chose to replace them, inside the transaction of
// Importa_Info. With the lines gone Importa_Grupo starts from a sum of 0, so replacing and adding
// share the same code.
bool parMOV_INVE_EI::Inicializa_Importacion(int codigo)
{
    if (codigo != Boton_Si) return true;
    if (Ejecuta_Parametros(QStringLiteral("Delete From ") + QLatin1String(d->documento->tabla) + QLatin1String(d->documento->condicion),
                           Llaves_Documento(*d->documento, d->llave)))
        return true;
    Muestra_Error(QStringLiteral("Hubo error al eliminar los detalles en ") + QString::fromUtf8(d->documento->elimina)
                  + QStringLiteral(", IMPOSIBLE IMPORTAR LA INFORMACION DEL ARCHIVO"));
    return false;
}

// Writes one line with its total. A line that holds 5, with readings 2 and 3.5, is written with
// 10.5; one that does not exist yet counts as 0 and gets 5.5.
bool parMOV_INVE_EI::Importa_Grupo(const QStringList& grupo, const QString& ubica_destino)
{
    const QString bodega = grupo.value(0).trimmed(), ubica = grupo.value(1).trimmed(), producto = grupo.value(2).trimmed(),
                  um = grupo.value(3).trimmed(), lecturas = grupo.value(4);
    const Documento& doc = *d->documento;
    // Each line is written with the whole quantity it must hold: what it has plus the group's
    // readings. The warehouse read counts only where the document's lines have their own.
    QList<QVariant> valores = Llaves_Documento(doc, d->llave);
    QString llaves = QLatin1String(doc.condicion);
    // Adds a value and its test together, so the placeholder is the value's place in the list: for
    // MI four values are there already and the location becomes $5. The order of the calls below
    // is also the order of the parameters in llamada.
    auto agrega = [&valores, &llaves](const char* columna, const QString& valor) {
        valores << valor;
        llaves += QStringLiteral(" And ") + QLatin1String(columna) + QStringLiteral(" = $") + QString::number(valores.size());
    };
    if (doc.con_bodega) agrega("CODIGO_BODEGA", bodega);
    agrega("CODIGO_UBICA", ubica);
    agrega("CODIGO_PRODUCTO", producto);
    agrega("CODIGO_UM", um);
    // In the query the readings take the next number, $8 for MI; in the writing call that place
    // holds the new quantity. Hence the separate copy of the list.
    const QString marca = QLatin1Char('$') + QString::number(valores.size() + 1);
    QList<QVariant> consulta = valores;
    consulta << lecturas;
    // A sum without Group By gives a row even when no line matches, so false here means the query
    // failed.
    if (!Abre_Consulta_Parametros(QStringLiteral("Select coalesce(Sum(") + QLatin1String(doc.cantidad) + QStringLiteral("), 0) + ")
                                      + Suma_Lecturas.arg(marca) + QStringLiteral(" From ") + QLatin1String(doc.tabla) + llaves,
                                  consulta))
        return false;
    const QString nueva = Resultado_BD().Texto(1);
    Resultado_BD().Limpia();
    valores << nueva;
    // The eighth parameter of the TB call; without a location in the destination warehouse it goes
    // as null.
    if (d->tipo == QLatin1String("TB")) valores << (ubica_destino.isEmpty() ? QVariant() : QVariant(ubica_destino));
    return Ejecuta_Parametros(QLatin1String(doc.llamada), valores);
}

// ---------------------------------------------------------------------------------------------
// New products recorded off line

void parMOV_INVE_EI::Define_Grid()
{
    d->etiqueta_identificador.clear();
    d->unidad_st.clear();
    if (Abre_Consulta_Parametros(QStringLiteral("Select CODIGO_UTILIZA, UNIDAD_MEDIDA_ST From IN_PARAMETRO Where CODIGO_EMPRESA = $1"),
                                 {Empresa_Actual()})) {
        const QString utiliza = Resultado_BD().Texto(1).trimmed();
        // The label heads the identifier column, and Crea_Producto decides by its first letter
        // where the identifier is stored, so Barras and Proveedor have to keep their initials. An
        // unlisted value serves as its own label.
        d->etiqueta_identificador = utiliza == QLatin1String("B")   ? QStringLiteral("Barras")
                                    : utiliza == QLatin1String("P") ? QStringLiteral("Proveedor")
                                    : utiliza == QLatin1String("S") ? QStringLiteral("Sistema")
                                                                    : utiliza;
        d->unidad_st = Resultado_BD().Texto(2).trimmed();
    }
    Resultado_BD().Limpia();
    // Column definitions gather in shared state; the count goes back to 0 so that these twelve do
    // not follow those of another grid.
    Total_Columnas_Grid = 0;
    // bloqueada locks a column: quantity, code and identifier are locked, and the rest can be
    // edited.
    auto columna = [](const QString& titulo, const char* ancho, const char* tipo, const char* largo, const char* decimales,
                      bool bloqueada, qint64 fondo = 0) {
        Define_Columna_Grid(titulo, QLatin1String(ancho), false, QLatin1String(tipo), false, QLatin1String(largo),
                            QLatin1String(decimales), false, bloqueada, {}, {}, false, false, fondo, false);
    };
    columna(QStringLiteral(" "), "2", "K", "0", "0", false, 0xC0C0C0);
    // Wide enough for a quantity with its decimals.
    columna(QStringLiteral("Cant."), "11", "N", "10", "5", true);
    // The file's codes are shown whole: one cut to fit would create or mark another product.
    columna(QStringLiteral("Cod.Prod"), "12", "T", "0", "0", true);
    columna(QStringLiteral("Descripción"), "25", "T", "80", "0", false);
    columna(QStringLiteral("Cod.") + d->etiqueta_identificador, "12", "T", "0", "0", true);
    columna(QStringLiteral("Tipo costo"), "17.5", "C", "0", "0", false);
    columna(QStringLiteral("Costo unitario"), "16.4", "N", "10", "10", false);
    columna(QStringLiteral("Tipo producto"), "21.4", "C", "0", "0", false);
    columna(QStringLiteral("Tipo subcódigo"), "19.6", "C", "0", "0", false);
    columna(QStringLiteral("Familia"), "18.4", "C", "0", "0", false);
    columna(QStringLiteral("Sub-Familia"), "17.4", "C", "0", "0", false);
    columna(QStringLiteral("Marca"), "19.8", "C", "0", "0", false);
    Configura_Grid(NEW_PROD, objectName(), false, false, true, true, false, true, true, 0);
    NEW_PROD->Asigna_MaxRows(0);
}

// True when the file has no products left to create, and the import goes on. Otherwise lists them
// with their quantities and returns false to stop it; cmdAGREGAR_Click then creates them, marks
// them in the file and submits the import again.
bool parMOV_INVE_EI::Nuevos_productos()
{
    QList<QStringList> nuevos;
    {
        ArchivoCaptura archivo(ARCHIVO->text(), false);
        if (!archivo.Lee(QStringLiteral("Select CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_IDENTIFICADOR From IN_PRODUCTO"
                                        " Where NUEVO_PRODUCTO = 1"),
                         {}, nuevos))
            return false;
    }
    if (nuevos.isEmpty()) return true;
    // While the list is in view it is kept: defining it again would empty it and lose what the
    // user typed.
    if (!frmNUEVOS->isVisible()) {
        Define_Grid();
        Muestra_Nuevos(true);
    }
    // A product already listed keeps its row and what the user completed in it.
    auto listado = [this](const QString& producto, const QString& identificador) {
        // Code and identifier both have to match, so one code with two identifiers takes two rows.
        for (int fila = 1; fila <= NEW_PROD->MaxRows(); ++fila)
            if (NEW_PROD->Celda_Texto(Col_EI_Producto, fila) == producto && NEW_PROD->Celda_Texto(Col_EI_Identificador, fila) == identificador)
                return true;
        return false;
    };
    for (const QStringList& nuevo : nuevos) {
        if (listado(nuevo.value(0), nuevo.value(2))) continue;
        Agrega_Fila(NEW_PROD, false);
        const int fila = NEW_PROD->MaxRows();
        NEW_PROD->Asigna_Valor_Casilla(Col_EI_Crea, fila, 1);
        NEW_PROD->Asigna_Texto(Col_EI_Producto, fila, nuevo.value(0));
        NEW_PROD->Asigna_Texto(Col_EI_Descripcion, fila, nuevo.value(1));
        NEW_PROD->Asigna_Texto(Col_EI_Identificador, fila, nuevo.value(2));
        // The list of entries is shared, so it is emptied before these are gathered. Entry S is
        // the one for which cmdAGREGAR_Click demands a cost.
        Limpia_Lista_Combo();
        Agrega_Item_Combo(QStringLiteral("P"), QStringLiteral("Promedio"));
        Agrega_Item_Combo(QStringLiteral("S"), QStringLiteral("Ultimo costo/ Standar"));
        Agrega_Item_Combo(QStringLiteral("E"), QStringLiteral("Peps"));
        Agrega_Item_Combo(QStringLiteral("U"), QStringLiteral("Ueps"));
        Agrega_Item_Combo(QStringLiteral("B"), QStringLiteral("Bodega"));
        Asigna_Lista_Combo(NEW_PROD, Col_EI_Tipo_Costo, false, fila, false);
    }
    // Quantities are worked out again for the rows listed before too, since the file may have
    // changed between two attempts.
    for (int fila = 1; fila <= NEW_PROD->MaxRows(); ++fila) {
        QList<QStringList> lecturas;
        {
            ArchivoCaptura archivo(ARCHIVO->text(), false);
            if (!archivo.Lee(QStringLiteral("Select group_concat(CANTIDAD, ' ') From LECTURA_PRODUCTO Where rtrim(CODIGO_PRODUCTO) = ?1"),
                             {NEW_PROD->Celda_Texto(Col_EI_Producto, fila).trimmed()}, lecturas))
                return false;
        }
        // With no readings the inner sum is null and coalesce makes it 0; readings 2 and 3.5 give
        // 5.5.
        const QString suma = Valor_Parametros(QStringLiteral("Select ") + Suma_Lecturas.arg(QStringLiteral("$1")) + QStringLiteral("::text"),
                                              {lecturas.value(0).value(0)});
        Decimal cantidad;
        // An unreadable sum counts as zero. A zero unticks the row, so a product that was not read
        // is not created unless the user ticks it.
        const bool cero = !Lee_Decimal(suma, cantidad) || Es_Cero(cantidad);
        if (cero) NEW_PROD->Asigna_Valor_Casilla(Col_EI_Crea, fila, 0);
        NEW_PROD->Asigna_Texto(Col_EI_Cantidad, fila, cero ? QStringLiteral("0") : suma);
    }
    Muestra_Aviso(QStringLiteral("Se detectó que el movimiento que esta importando tiene nuevos productos, por favor agrege los "
                                 "productos correspondientes con las caracteristicas que necesite."));
    NEW_PROD->setFocus();
    return false;
}

// Fills the drop-down of one cell with the company's active entries, for the five columns that
// take their codes from a table; another column returns without touching the cell. No rows and a
// failed query both leave the list empty.
void parMOV_INVE_EI::Llena_Lista_Celda(int col, int fila)
{
    QString consulta;
    QList<QVariant> valores{Empresa_Actual()};
    switch (col) {
    case Col_EI_Tipo_Prod:
        consulta = QStringLiteral("Select CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD From IN_TIPO_PRODUCTO"
                                  " Where CODIGO_EMPRESA = $1 And ESTADO_TIPO_PROD = 'A'");
        break;
    case Col_EI_Tipo_Subcodigo:
        consulta = QStringLiteral("Select CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO From IN_TIPO_SUBCODIGO"
                                  " Where CODIGO_EMPRESA = $1 And ESTADO_TIPO_SUBCODIGO = 'A'");
        break;
    case Col_EI_Familia:
        consulta = QStringLiteral("Select CODIGO_FAMILIA, DESCRIPCION_FAMILIA From IN_FAMILIA Where CODIGO_EMPRESA = $1 And ESTADO_FAMILIA = 'A'");
        break;
    case Col_EI_Subfamilia:
        consulta = QStringLiteral("Select CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA From IN_SUBFAMILIA"
                                  " Where CODIGO_EMPRESA = $1 And CODIGO_FAMILIA = $2 And ESTADO_SUBFAMILIA = 'A'");
        valores << Codigo_Celda(NEW_PROD, Col_EI_Familia, fila);
        break;
    case Col_EI_Marca:
        consulta = QStringLiteral("Select CODIGO_MARCA, DESCRIPCION_MARCA From IN_MARCA Where CODIGO_EMPRESA = $1 And ESTADO_MARCA = 'A'");
        break;
    default: return;
    }
    QStringList lista;
    if (Abre_Consulta_Parametros(consulta, valores))
        for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext())
            lista << Resultado_BD().Texto(1).trimmed() + QStringLiteral(": ") + Resultado_BD().Texto(2).trimmed();
    Resultado_BD().Limpia();
    // The entry chosen before stays chosen while the new list still offers it.
    const QString actual = Codigo_Celda(NEW_PROD, col, fila);
    NEW_PROD->Asigna_Lista(Bloque::Celda(col, fila), lista);
    if (!actual.isEmpty()) Muestra_Codigo_Celda(NEW_PROD, actual, col, fila);
}

// Takes a product off the file's new ones, so Nuevos_productos does not list it again. Used after
// a creation and also for an unticked product without readings. The code is compared without its
// trailing blanks on both sides.
bool parMOV_INVE_EI::Marca_Creado(const QString& producto)
{
    ArchivoCaptura archivo(ARCHIVO->text(), true);
    return archivo.Ejecuta(QStringLiteral("Update IN_PRODUCTO Set NUEVO_PRODUCTO = 0 Where rtrim(CODIGO_PRODUCTO) = ?1"),
                           {producto.trimmed()});
}

// Works in two passes. The first checks the ticked rows and creates nothing, so an incomplete row
// 5 stops the click before rows 1 to 4 are created; the second creates. Then the import is
// submitted again from the start. Unticked products with readings are still new in the file, so
// Nuevos_productos lists them once more.
void parMOV_INVE_EI::cmdAGREGAR_Click()
{
    auto sin_cantidad = [this](int fila) {
        Decimal cantidad;
        return !Lee_Decimal(NEW_PROD->Celda_Texto(Col_EI_Cantidad, fila), cantidad) || Es_Cero(cantidad);
    };
    // An unticked product never read is dropped from the file; one with readings waits in it.
    auto descarta = [&](int fila) { return !sin_cantidad(fila) || Marca_Creado(NEW_PROD->Celda_Texto(Col_EI_Producto, fila)); };
    for (int fila = 1; fila <= NEW_PROD->MaxRows(); ++fila) {
        if (NEW_PROD->Valor_Casilla(Col_EI_Crea, fila) != 1) {
            if (!descarta(fila)) return;
            continue;
        }
        // True ends the click. The text lists the required columns by number; 7, the cost, is
        // missing because it is required with cost type S alone and is tested below.
        if (Valida_Celdas(NEW_PROD, fila, QStringLiteral("3,4,5,6,8,9,10,11,12,"), true, nullptr, 0, true)) return;
        // Other cost types are sent with 0, whatever was typed.
        if (Codigo_Celda(NEW_PROD, Col_EI_Tipo_Costo, fila) != QLatin1String("S")) {
            NEW_PROD->Asigna_Texto(Col_EI_Costo, fila, QStringLiteral("0"));
            continue;
        }
        Decimal costo;
        if (!Lee_Decimal(NEW_PROD->Celda_Texto(Col_EI_Costo, fila), costo) || Es_Cero(costo)) {
            Muestra_Error(QStringLiteral("Debe ingresar el valor del del costo"));
            Activa_Celda(NEW_PROD, fila, Col_EI_Costo);
            NEW_PROD->setFocus();
            return;
        }
    }
    // A created row is deleted and fila steps back to match: with row 1 gone the old row 2 is row
    // 1, fila falls to 0 and the loop's step returns it to 1.
    for (int fila = 1; fila <= NEW_PROD->MaxRows(); ++fila) {
        if (NEW_PROD->Valor_Casilla(Col_EI_Crea, fila) != 1) {
            if (!descarta(fila)) return;
            continue;
        }
        // Stops at the first product that could not be created; those created before it have left
        // the list, so the next click does not repeat them.
        if (!Crea_Producto(fila)) {
            Activa_Celda(NEW_PROD, fila, Col_EI_Producto);
            NEW_PROD->setFocus();
            return;
        }
        // A product created leaves the list, so that a later click never creates it twice.
        NEW_PROD->Elimina_Fila(fila--);
    }
    Muestra_Nuevos(false);
    Botones_ButtonClick(QStringLiteral("Aceptar"));
}

// Creates one product with its units in the central database, then marks it in the file. Product
// and units share a transaction, and a failed or cancelled unit returns before Confirma. The units
// come from the file and are read before the transaction opens.
bool parMOV_INVE_EI::Crea_Producto(int fila)
{
    const QString producto = NEW_PROD->Celda_Texto(Col_EI_Producto, fila).trimmed();
    const QString identificador = NEW_PROD->Celda_Texto(Col_EI_Identificador, fila).trimmed();
    const QString empresa = Empresa_Actual();
    // B sends the identifier as bar code and P as supplier's code; with S, or without a label,
    // both parameters are null.
    const QChar clase = d->etiqueta_identificador.isEmpty() ? QChar() : d->etiqueta_identificador.at(0);
    const QVariant barras = clase == QLatin1Char('B') ? QVariant(identificador) : QVariant();
    const QVariant proveedor = clase == QLatin1Char('P') ? QVariant(identificador) : QVariant();
    QList<QStringList> unidades;
    {
        ArchivoCaptura archivo(ARCHIVO->text(), false);
        if (!archivo.Lee(QStringLiteral("Select Distinct rtrim(CODIGO_UM) From IN_PRODUCTO_UM Where rtrim(CODIGO_PRODUCTO) = ?1"),
                         {producto}, unidades))
            return false;
    }
    {
        Transaccion transaccion;
        if (!transaccion.Abierta()) return false;
        // The description is stored whole, as typed.
        if (!Ejecuta_Parametros(
                QStringLiteral("Select abc_IN_PRODUCTO(p_modo_abc => 1, p_codigo_empresa => $1, p_codigo_producto => $2,"
                               " p_descripcion_producto => $3, p_descripcion_corta_producto => $3, p_codigo_barras => $4,"
                               " p_codigo_barras_subcodigo => 'N', p_cod_producto_proveedor => $5, p_estado_producto => 'A',"
                               " p_tipo_costo => $6, p_costo_activo => $7::numeric, p_codigo_tipo_prod => $8,"
                               " p_codigo_tipo_subcodigo => $9, p_codigo_familia => $10, p_codigo_subfamilia => $11,"
                               " p_codigo_marca => $12, p_origen_producto => 'N', p_sugerencia_compra => 'P',"
                               " p_tpo_tiempo_disponible => Null, p_min_tiempo_disponible => Null,"
                               " p_max_tiempo_disponible => Null, p_exento_iva => 'N', p_descuento_producto => 0)"),
                {empresa, producto, NEW_PROD->Celda_Texto(Col_EI_Descripcion, fila).trimmed(), barras, proveedor,
                 Codigo_Celda(NEW_PROD, Col_EI_Tipo_Costo, fila), NEW_PROD->Celda_Texto(Col_EI_Costo, fila).remove(QLatin1Char(',')).trimmed(),
                 Codigo_Celda(NEW_PROD, Col_EI_Tipo_Prod, fila), Codigo_Celda(NEW_PROD, Col_EI_Tipo_Subcodigo, fila),
                 Codigo_Celda(NEW_PROD, Col_EI_Familia, fila), Codigo_Celda(NEW_PROD, Col_EI_Subfamilia, fila),
                 Codigo_Celda(NEW_PROD, Col_EI_Marca, fila)}))
            return false;
        for (const QStringList& unidad : unidades) {
            const QString um = unidad.value(0).trimmed();
            if (um.isEmpty()) continue;
            // The stock unit holds one stock unit: only the other units are asked for their factor.
            QString factor = QStringLiteral("1");
            if (um != d->unidad_st) {
                factor.clear();
                // Asks until the answer is usable; a new dialog each time starts blank.
                while (factor.isEmpty()) {
                    QInputDialog caja(this);
                    caja.setObjectName(QStringLiteral("InputBox"));
                    caja.setWindowTitle(QStringLiteral("Complete la información..."));
                    caja.setInputMode(QInputDialog::TextInput);
                    caja.setLabelText(QStringLiteral("Ingrese el factor de conversión para la unidad de medida: ") + um
                                      + QStringLiteral(" del producto: ") + producto);
                    // Cancel leaves the product uncreated rather than asking for ever.
                    if (Dialogos().Ejecuta_Modal(caja) != QDialog::Accepted) return false;
                    Decimal valor;
                    const QString texto = caja.textValue().trimmed();
                    // Keeps to numeric(15,5): at most ten whole digits, and five decimals. The
                    // zero test comes after rounding, so 0.000001 becomes 0 and is asked for
                    // again, while 0.00001 is accepted.
                    if (Lee_Decimal(texto, valor) && !valor.negativo && !Es_Cero(Redondea(valor, 5)) && valor.entero.size() <= 10)
                        factor = Texto_Decimal(Redondea(valor, 5));
                }
            }
            if (!Ejecuta_Parametros(QStringLiteral("Insert Into IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM,"
                                                   " DESCRIPCION_CORTA_UM, FACTOR_CONVERSION, ESTADO_UM)"
                                                   " Values ($1, $2, $3, '** Importada **', '** Importada **', $4::numeric(15,5), 'A')"),
                                    {empresa, producto, um, factor}))
                return false;
        }
        // The transaction ends inside this block, so the file is marked after the product is
        // confirmed.
        if (!transaccion.Confirma()) return false;
    }
    // Marked once it exists centrally: a mark that fails leaves it listed, and a second creation is
    // refused as a duplicate.
    return Marca_Creado(producto);
}

// ---------------------------------------------------------------------------------------------

bool Intercambia_Captura(const QString& tipo, const QString& llave1, const QString& llave2, const QString& llave3,
                         const QString& modo, QWidget* padre)
{
    Intercambio intercambio;
    // Form_Load takes these off in reverse. The fifth value fills llave[3], which none of the four
    // documents uses, as they have at most three keys.
    for (const QString& valor : {tipo, llave1, llave2, llave3, QString(), modo}) Apila_Valor(valor);
    bool exito = false;
    {
        // done() has pushed its result by the time the modal run ends, and the pop below takes it
        // off the stack before the dialog is destroyed.
        parMOV_INVE_EI dialogo(padre);
        Dialogos().Ejecuta_Modal(dialogo);
        exito = Desapila_Valor().toBool();
    }
    return exito;
}
