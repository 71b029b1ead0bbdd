#include "general/frmMenu.h"

#include "frame/Codigos.h"
#include "frame/Conexion.h"
#include "frame/Derechos.h"
#include "frame/Dialogos.h"
#include "frame/Entradas.h"
#include "frame/Literales.h"
#include "frame/Posicion.h"
#include "frame/Sistema.h"
#include "frame/Teclas.h"
#include "frame/frmAcerca_de.h"
#include "general/Equipos.h"

#include <QAction>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QSettings>
#include <QTimer>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct Opcion {
    const char* clave;
    const char* titulo;        // caption on the side bar
    const char* titulo_menu;   // caption in the pop-up, when it differs
    const char* ayuda;         // tooltip
    const char* pagina;        // side-bar page
    bool adm;                  // asks for the right ADM
};

// The bar's options, in the order of their pages and pop-ups.
const Opcion Opciones_Menu[] = {
    {"B_USUARIO", "Usuarios", nullptr, "Usuarios del sistema", "TB_GENADM", false},
    {"B_EMPRESA", "Empresas", nullptr, "Empresas a ser administradas", "TB_GENADM", false},
    {"B_SUCURSAL", "Sucursales", nullptr, "Sucursales de la empresa", "TB_GENADM", false},
    {"B_MOTIVO", "Sucesos", nullptr, "Clasificación de sucesos", "TB_GENADM", false},
    {"B_COLOR", "Colores standard", nullptr, "Catálogo de colores standard", "TB_GENADM", false},
    {"B_MONEDA", "Monedas", nullptr, "Catálogo de monedas", "TB_GENADM", false},
    {"B_BANCO", "Bancos", nullptr, "Catálogo de bancos del sistema y cuentas de la empresa", "TB_GENADM", false},
    {"B_EMISOR", "Emisores", nullptr, "Emisores de tarjetas de crédito", "TB_GENADM", false},
    {"B_IMPUESTO", "Impuestos", nullptr, "Catálogo de impuestos", "TB_GENADM", false},
    {"B_OTRO_TIPO_PAGO", "Otros tipos de pago", nullptr, "Catálogo de otros tipos de pago", "TB_GENADM", false},
    {"B_CONDPAGO", "Condiciones pago", nullptr, "Catálogo de condiciones de pago (crédito en días)", "TB_GENADM", false},
    {"B_PROVEEDOR", "Proveedores", nullptr, "Catálogo de proveedores", "TB_GENADM", false},
    {"B_NIVELPRECIO", "Niveles de precio", nullptr, "Clasificación de precios de producto", "TB_GENADM", false},
    {"B_CLASE_CLIENTE", "Clases de cliente", nullptr, "Clasificación de clientes", "TB_GENADM", false},
    {"B_CLIENTE", "Clientes", nullptr, "Catálogo de clientes", "TB_GENADM", false},
    {"B_PARAMETRO", "Parámetros", nullptr, "Parámetros por módulo para ejecución del sistema", "TB_GENPAR", true},
    {"B_CLIENTE_OMISION", "Características", nullptr, "Características en definición de nuevos clientes", "TB_GENPAR", true},
    {"B_ETIQUETA", "Diseño etiqueta", "Etiquetas DATAMAX", "Diseño de etiqueta con código de barras DATAMAX", "TB_GENPAR", true},
    {"B_ETIQUETA_OTRAS", "Diseño etiqueta", "Etiquetas OTRAS", "Diseño de etiqueta con código de barras OTRAS IMPRESORAS", "TB_GENPAR", true},
    {"B_ETIQUETA_TSC", "Diseño etiqueta", "Etiquetas TSC", "Diseño de etiqueta con código de barras TSC", "TB_GENPAR", true},
    {"B_FOPC", "Opciones", nullptr, "Cambiar el fondo de las opciones", "TB_PERSONALIZAR", false},
    {"B_FWRK", "Trabajo", nullptr, "Cambiar el fondo del área de trabajo", "TB_PERSONALIZAR", false},
    {"B_TITMENU", "Títulos del menú", nullptr, "Cambiar color en títulos del menú", "TB_PERSONALIZAR", false},
    {"B_TITOPC", "Títulos de opciones", nullptr, "Cambiar color en títulos de opciones", "TB_PERSONALIZAR", false},
    {"B_ABOUT", "Acerca de...", nullptr, "Información acerca del sistema y la empresa que lo creó", "TB_HERRAMIENTA", false},
};

const Opcion* Busca_Opcion(const QString& clave)
{
    for (const Opcion& o : Opciones_Menu)
        if (clave == QLatin1String(o.clave)) return &o;
    return nullptr;
}

QMap<QString, frmMenu::Crea_Forma>& Registro()
{
    static QMap<QString, frmMenu::Crea_Forma> registro;
    return registro;
}

bool Es_Forma(const QString& clave)
{
    const Opcion* o = Busca_Opcion(clave);
    return o && (QLatin1String(o->pagina) == QLatin1String("TB_GENADM") || QLatin1String(o->pagina) == QLatin1String("TB_GENPAR"));
}

// The code of a selector entry (codes are char(5), blank-padded).
QString Codigo_Entrada(QComboBox* combo)
{
    if (combo->currentIndex() < 0) return {};
    return Extrae_Codigo(combo).trimmed();
}

QString Sin_Ampersand(QString texto) { return texto.remove(QLatin1Char('&')); }

}  // namespace

struct frmMenu::Privado {
    QToolBox* paginas = nullptr;
    QDockWidget* modulos = nullptr;
    QMap<QString, QPointer<QWidget>> formas;
    QList<QWidget*> herramientas_usuario;  // B_USUARIO on the side bar and in the pop-up
    QList<QAction*> acciones_usuario;
    QString archivo_barra;
    QString fondo_opciones;
    QString fondo_area;
    QColor color_paginas;
    QColor color_opciones;
    bool primera_activacion = true;
};

void frmMenu::Registra_Opcion(const QString& clave, Crea_Forma crea) { Registro().insert(clave, std::move(crea)); }

frmMenu::frmMenu(QWidget* parent) : QMainWindow(parent), d(std::make_unique<Privado>())
{
    setObjectName(QStringLiteral("frmMenu"));
    Area = new QMdiArea(this);
    Area->setObjectName(QStringLiteral("Area"));
    // A form taller or wider than the work area stays reachable.
    Area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(Area);

    auto visible = [](const Opcion& o) { return !Es_Forma(QLatin1String(o.clave)) || Registro().contains(QLatin1String(o.clave)); };

    // Side bar of option pages.
    d->modulos = new QDockWidget(QStringLiteral("Módulos"), this);
    d->modulos->setObjectName(QStringLiteral("TB_MODULOS"));
    d->paginas = new QToolBox(d->modulos);
    d->paginas->setObjectName(QStringLiteral("Paginas"));
    const std::pair<const char*, const char*> paginas[] = {{"TB_GENADM", "Administración"},
                                                           {"TB_GENPAR", "Configuración"},
                                                           {"TB_PERSONALIZAR", "Perzonalizar"},
                                                           {"TB_HERRAMIENTA", "Herramientas"}};
    for (const auto& [clave_pagina, titulo] : paginas) {
        auto* pagina = new QWidget;
        pagina->setObjectName(QLatin1String(clave_pagina));
        auto* columna = new QVBoxLayout(pagina);
        for (const Opcion& o : Opciones_Menu) {
            if (QLatin1String(o.pagina) != QLatin1String(clave_pagina) || !visible(o)) continue;
            auto* boton = new QToolButton(pagina);
            boton->setObjectName(QLatin1String(o.clave));
            boton->setText(QString::fromUtf8(o.titulo));
            boton->setToolTip(QString::fromUtf8(o.ayuda));
            boton->setAutoRaise(true);
            boton->setToolButtonStyle(Qt::ToolButtonTextOnly);
            boton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            const QString clave = QLatin1String(o.clave);
            const QString texto = QString::fromUtf8(o.titulo);
            connect(boton, &QToolButton::clicked, this, [this, clave, texto] { Ejecuta_Opcion(clave, texto); });
            columna->addWidget(boton);
            if (clave == QLatin1String("B_USUARIO")) d->herramientas_usuario << boton;
        }
        columna->addStretch();
        d->paginas->addItem(pagina, QString::fromUtf8(titulo));
    }
    d->modulos->setWidget(d->paginas);
    addDockWidget(Qt::LeftDockWidgetArea, d->modulos);

    // Menu bar with the same options.
    auto agrega = [this](QMenu* menu, const Opcion& o) {
        const QString texto = QString::fromUtf8(o.titulo_menu ? o.titulo_menu : o.titulo);
        QAction* a = menu->addAction(texto);
        a->setObjectName(QLatin1String(o.clave));
        const QString pagina = QLatin1String(o.pagina);
        if (pagina == QLatin1String("TB_PERSONALIZAR") || pagina == QLatin1String("TB_HERRAMIENTA"))
            a->setToolTip(QString::fromUtf8(o.ayuda));
        const QString clave = QLatin1String(o.clave);
        connect(a, &QAction::triggered, this, [this, clave, texto] { Ejecuta_Opcion(clave, texto); });
        if (clave == QLatin1String("B_USUARIO")) d->acciones_usuario << a;
    };
    auto llena = [&](QMenu* menu, const char* pagina) {
        for (const Opcion& o : Opciones_Menu)
            if (QLatin1String(o.pagina) == QLatin1String(pagina) && visible(o)) agrega(menu, o);
    };
    QMenu* general = menuBar()->addMenu(QStringLiteral("&Generales"));
    general->setObjectName(QStringLiteral("PM_GENERAL"));
    QMenu* adm = general->addMenu(QStringLiteral("&Administración"));
    adm->setObjectName(QStringLiteral("PM_GENADM"));
    llena(adm, "TB_GENADM");
    QMenu* par = general->addMenu(QStringLiteral("&Configuración"));
    par->setObjectName(QStringLiteral("PM_GENPAR"));
    llena(par, "TB_GENPAR");
    QMenu* personalizar = menuBar()->addMenu(QStringLiteral("Pers&onalizar"));
    personalizar->setObjectName(QStringLiteral("PM_PERSONALIZAR"));
    llena(personalizar, "TB_PERSONALIZAR");
    QMenu* herramientas = menuBar()->addMenu(QStringLiteral("&Herramientas"));
    herramientas->setObjectName(QStringLiteral("PM_HERRAMIENTA"));
    llena(herramientas, "TB_HERRAMIENTA");
    QMenu* ventanas = menuBar()->addMenu(QStringLiteral("&Ventanas"));
    ventanas->setObjectName(QStringLiteral("PM_VENTANAS"));
    const std::pair<const char*, const char*> arreglos[] = {
        {"PM_HORIZONTAL", "Alinear &horizontal"}, {"PM_VERTICAL", "Alinear &vertical"}, {"PM_CASCADA", "Alinear en &cascada"}};
    for (const auto& [clave, texto] : arreglos) {
        QAction* a = ventanas->addAction(QString::fromUtf8(texto));
        a->setObjectName(QLatin1String(clave));
        const QString k = QLatin1String(clave);
        connect(a, &QAction::triggered, this, [this, k] { Ejecuta_Opcion(k, QString()); });
    }
    // The list of open child windows, kept up to date each time the menu opens.
    QAction* separador = ventanas->addSeparator();
    separador->setObjectName(QStringLiteral("ListaVentanas"));
    connect(ventanas, &QMenu::aboutToShow, this, [this, ventanas, separador] {
        const auto acciones = ventanas->actions();
        for (qsizetype i = acciones.indexOf(separador) + 1; i < acciones.size(); ++i) {
            ventanas->removeAction(acciones[i]);
            acciones[i]->deleteLater();
        }
        for (QMdiSubWindow* sub : Area->subWindowList()) {
            QAction* a = ventanas->addAction(sub->windowTitle().trimmed());
            a->setCheckable(true);
            a->setChecked(sub == Area->activeSubWindow());
            connect(a, &QAction::triggered, this, [this, sub] { Area->setActiveSubWindow(sub); });
        }
    });
    QAction* salir = menuBar()->addAction(QStringLiteral("Salir del sistema"));
    salir->setObjectName(QStringLiteral("MB_SALIR"));
    connect(salir, &QAction::triggered, this, [this] { Ejecuta_Opcion(QStringLiteral("MB_SALIR"), QString()); });
    QAction* ayuda = menuBar()->addAction(QStringLiteral("F1"));
    ayuda->setObjectName(QStringLiteral("L_HELP"));
    ayuda->setEnabled(false);

    // Selector band.
    auto* banda = addToolBar(QStringLiteral("Empresas y sucursales administradas en el sistema"));
    banda->setObjectName(QStringLiteral("OpcEMPRESA"));
    auto* lblEMPRESA = new QLabel(QStringLiteral("Empresa:"), banda);
    lblEMPRESA->setObjectName(QStringLiteral("lblEMPRESA"));
    EMPRESA = new QComboBox(banda);
    EMPRESA->setObjectName(QStringLiteral("EMPRESA"));
    EMPRESA->setMinimumContentsLength(30);
    lblEMPRESA->setBuddy(EMPRESA);
    const QString ayuda_empresa = QStringLiteral("Indica la empresa en la cual se efectúan las operaciones");
    lblEMPRESA->setToolTip(ayuda_empresa);
    EMPRESA->setToolTip(ayuda_empresa);
    auto* lblSUCURSAL = new QLabel(QStringLiteral("Sucursal:"), banda);
    lblSUCURSAL->setObjectName(QStringLiteral("lblSUCURSAL"));
    SUCURSAL = new QComboBox(banda);
    SUCURSAL->setObjectName(QStringLiteral("SUCURSAL"));
    SUCURSAL->setMinimumContentsLength(30);
    lblSUCURSAL->setBuddy(SUCURSAL);
    banda->addWidget(lblEMPRESA);
    banda->addWidget(EMPRESA);
    banda->addWidget(lblSUCURSAL);
    banda->addWidget(SUCURSAL);
    connect(EMPRESA, &QComboBox::currentIndexChanged, this, [this] { Cambio_Seleccion(true); });
    connect(SUCURSAL, &QComboBox::currentIndexChanged, this, [this] { Cambio_Seleccion(false); });

    resize(1000, 700);
    SetConfiguraciones();
}

frmMenu::~frmMenu() = default;

QString frmMenu::ID_EMPRESA() const { return Codigo_Entrada(EMPRESA); }

QString frmMenu::ID_SUCURSAL() const { return Codigo_Entrada(SUCURSAL); }

QWidget* frmMenu::Forma_Abierta(const QString& clave) const { return d->formas.value(clave); }

// ---------------------------------------------------------------------------------------------
// Start

void frmMenu::SetConfiguraciones()
{
    d->archivo_barra = Carpeta_Programa() + QLatin1Char('/') + Titulo_Programa() + QStringLiteral("_AB.chg");
    if (QFile::exists(d->archivo_barra)) {
        QSettings barra(d->archivo_barra, QSettings::IniFormat);
        restoreState(QByteArray::fromBase64(barra.value(QStringLiteral("Estado")).toByteArray()));
        d->fondo_opciones = barra.value(QStringLiteral("Fondo_Opciones")).toString();
        d->color_paginas = QColor(barra.value(QStringLiteral("Color_Titulos_Menu")).toString());
        d->color_opciones = QColor(barra.value(QStringLiteral("Color_Titulos_Opciones")).toString());
        Personaliza(QString());
    }
    const QString fondo = Lee_Configuracion(QStringLiteral("PERSONALIZACION"), QStringLiteral("FONDOAREA"));
    if (!fondo.isEmpty() && QFile::exists(fondo)) {
        d->fondo_area = fondo;
        Area->setBackground(QBrush(QPixmap(fondo)));
    }
    setWindowTitle(Nombre_Producto() + QStringLiteral(" [") + Formatea_Version(Version_Programa()) + QStringLiteral("] - ")
                   + Descripcion_Programa());
    Restaura_Posicion(this, true, true);
}

void frmMenu::changeEvent(QEvent* evento)
{
    QMainWindow::changeEvent(evento);
    if (evento->type() == QEvent::ActivationChange && isActiveWindow() && d->primera_activacion) Primera_Activacion();
}

void frmMenu::showEvent(QShowEvent* evento)
{
    QMainWindow::showEvent(evento);
    // A window that is shown counts as activated, also where no window manager activates it.
    if (d->primera_activacion) QTimer::singleShot(0, this, [this] { Primera_Activacion(); });
}

void frmMenu::Primera_Activacion()
{
    if (!d->primera_activacion) return;
    d->primera_activacion = false;
    Registra_Equipo();
    // A login without its user row learns only that, not first that it has no companies.
    if (!Usuario_Registrado()) return;
    Llena_empresas();
    Bloqueo_Funciones();
}

void frmMenu::Llena_empresas()
{
    Llena_Selector_Empresas();
    Q_EMIT Empresas_Cambiadas();
}

void frmMenu::Llena_Selector_Empresas()
{
    const bool administrador = Es_Administrador();
    Agrega_SQL(QStringLiteral("Select CODIGO_EMPRESA"));
    Agrega_SQL(QStringLiteral("     , NOMBRE_EMPRESA"));
    Agrega_SQL(QStringLiteral("  From GN_EMPRESA"));
    Agrega_SQL(QStringLiteral(" Where ESTADO_EMPRESA  = 'A'"));
    if (!administrador) {
        Agrega_SQL(QStringLiteral("   And CODIGO_EMPRESA in (Select CODIGO_EMPRESA From GN_USUARIO_EMPRESA"));
        Agrega_SQL(QStringLiteral("                          Where USUARIO = session_user)"));
    }
    {
        // Emptying the selectors from code is no change of company.
        QSignalBlocker b1(EMPRESA), b2(SUCURSAL);
        EMPRESA->clear();
        SUCURSAL->clear();
    }
    if (Abre_Consulta(QString())) {
        {
            QSignalBlocker bloqueo(EMPRESA);
            for (; !Resultado_BD.Fin(); Resultado_BD.MoveNext())
                EMPRESA->addItem(Formatea_Campo(1) + QStringLiteral(": ") + Formatea_Campo(2));
            EMPRESA->setCurrentIndex(-1);
        }
        const QString guardada = Lee_Configuracion(objectName(), QStringLiteral("EMP_") + Usuario_BD);
        if (guardada.isEmpty()) {
            EMPRESA->setCurrentIndex(0);
            return;
        }
        const int indice = Busca_Codigo(EMPRESA, guardada);
        if (indice >= 0) {
            EMPRESA->setCurrentIndex(indice);
        } else {
            Muestra_Aviso(QStringLiteral("La empresa que estaba utilizando ya no está disponible, POR FAVOR SELECCIONE OTRA "
                                         "EMPRESA DE TRABAJO."));
            EMPRESA->setFocus();
        }
        return;
    }
    QString texto;
    if (Existen_Registros(QStringLiteral("Select 1 from GN_EMPRESA"))) {
        const bool asignadas =
            Existen_Registros(QStringLiteral("Select 1 from GN_USUARIO_EMPRESA Where USUARIO = session_user"));
        if (asignadas || administrador) {
            texto = QStringLiteral("Se detecto que usted posee empresas para administrar, pero ninguna de ellas está activa");
            if (Valida_Acceso(QStringLiteral("ADM")) || administrador) {
                Muestra_Aviso(texto + QStringLiteral(", por favor active alguna empresa."));
                Ejecuta_Opcion(QStringLiteral("B_EMPRESA"), QString());
                return;
            }
            texto += QStringLiteral(". SOLICITE LA ACTIVACION DE ALGUNA EMPRESA AL ADMINISTRADOR.");
        } else {
            texto = QStringLiteral("Se detectó que NO le han asignado empresa(s) de trabajo. SOLICITELA AL ADMINISTRADOR DEL SISTEMA.");
        }
    } else if (Valida_Acceso(QStringLiteral("ADM")) || administrador) {
        Muestra_Aviso(QStringLiteral("Se detectó que no existen empresas de trabajo, defina una o más empresas a ser administradas."));
        Ejecuta_Opcion(QStringLiteral("B_EMPRESA"), QString());
        return;
    } else {
        texto = QStringLiteral("No existen empresas para administrar. SOLICITE AL ADMINISTRADOR QUE DEFINA LA(S) EMPRESA(S) DE TRABAJO.");
    }
    Muestra_Error(texto);
}

void frmMenu::Llena_sucursales()
{
    Agrega_SQL(QStringLiteral("Select CODIGO_SUCURSAL"));
    Agrega_SQL(QStringLiteral("     , NOMBRE_SUCURSAL"));
    Agrega_SQL(QStringLiteral("  From GN_SUCURSAL"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA  = ") + Convierte_Texto_SQL(ID_EMPRESA()));
    Agrega_SQL(QStringLiteral("   And ESTADO_SUCURSAL = 'A'"));
    {
        QSignalBlocker bloqueo(SUCURSAL);
        SUCURSAL->clear();
    }
    if (!Abre_Consulta(QString())) return;
    {
        QSignalBlocker bloqueo(SUCURSAL);
        for (; !Resultado_BD.Fin(); Resultado_BD.MoveNext())
            SUCURSAL->addItem(Formatea_Campo(1) + QStringLiteral(": ") + Formatea_Campo(2));
        SUCURSAL->setCurrentIndex(-1);
    }
    const QString guardada = Lee_Configuracion(objectName(), QStringLiteral("SUC_") + Usuario_BD + ID_EMPRESA());
    const int indice = guardada.isEmpty() ? -1 : Busca_Codigo(SUCURSAL, guardada);
    SUCURSAL->setCurrentIndex(indice >= 0 ? indice : 0);
}

void frmMenu::Bloqueo_Funciones()
{
    const bool administrador = Es_Administrador();
    for (QWidget* w : d->herramientas_usuario) w->setEnabled(administrador);
    for (QAction* a : d->acciones_usuario) a->setEnabled(administrador);
}

bool frmMenu::Usuario_Registrado()
{
    if (Es_Administrador()) return true;
    const QString nombre = Obtiene_Valor(QStringLiteral("Select session_user"));
    if (Existen_Registros(QStringLiteral("Select 1 from GN_USUARIO where USUARIO = ") + Convierte_Texto_SQL(nombre)))
        return true;
    Muestra_Error(QStringLiteral("No se encontró la información del usuario: ") + nombre
                  + QStringLiteral(", IMPOSIBLE UTILIZAR EL SISTEMA."));
    Cierra_Programa();
    return false;
}

void frmMenu::Cambio_Seleccion(bool es_empresa)
{
    // The open forms follow the new company first; those marked "*" close.
    for (QMdiSubWindow* sub : Area->subWindowList())
        if (QWidget* forma = sub->widget()) QMetaObject::invokeMethod(forma, "Refresh_data", Qt::DirectConnection);
    for (bool hallada = true; hallada;) {
        hallada = false;
        for (QMdiSubWindow* sub : Area->subWindowList()) {
            if (sub->widget() && sub->widget()->property("Tag").toString() == QLatin1String("*")) {
                sub->close();
                hallada = true;
                break;
            }
        }
    }
    if (es_empresa) {
        Guarda_Configuracion(objectName(), QStringLiteral("EMP_") + Usuario_BD, ID_EMPRESA());
        Llena_sucursales();
    } else {
        Guarda_Configuracion(objectName(), QStringLiteral("SUC_") + Usuario_BD + ID_EMPRESA(), ID_SUCURSAL());
    }
}

// ---------------------------------------------------------------------------------------------
// Options

void frmMenu::Ejecuta_Opcion(const QString& clave, const QString& titulo)
{
    if (clave != QLatin1String("MB_SALIR") && clave != QLatin1String("B_EMPRESA") && EMPRESA->currentIndex() < 0) {
        Muestra_Error(QStringLiteral("Se detectó que usted no ha seleccionado empresa de trabajo, por lo que NO podrá "
                                     "efectuar ninguna operación hasta seleccionar alguna."));
        EMPRESA->setFocus();
        return;
    }
    if (clave == QLatin1String("MB_SALIR")) {
        close();
    } else if (clave == QLatin1String("PM_HORIZONTAL")) {
        Alinea_Ventanas(Area, Qt::Horizontal);
    } else if (clave == QLatin1String("PM_VERTICAL")) {
        Alinea_Ventanas(Area, Qt::Vertical);
    } else if (clave == QLatin1String("PM_CASCADA")) {
        Area->cascadeSubWindows();
    } else if (clave == QLatin1String("B_ABOUT")) {
        Muestra_Acerca_de(this);
    } else if (clave.startsWith(QLatin1String("B_F")) || clave.startsWith(QLatin1String("B_TIT"))) {
        Personaliza(clave);
    } else if (const Opcion* o = Busca_Opcion(clave)) {
        if (o->adm && !Valida_Acceso(QStringLiteral("ADM"))) {
            const QString caption = titulo.isEmpty() ? QString::fromUtf8(o->titulo) : titulo;
            Muestra_Error(QStringLiteral("Se detectó que usted no posee acceso para administrar el sistema, NO PODRA ACCEDER A ")
                          + Sin_Ampersand(caption).toUpper()
                          + QStringLiteral(", SOLICITE ACCESO AL ADMINISTRADOR DEL SISTEMA."));
            return;
        }
        Abre_Forma(clave);
    }
}

void frmMenu::Abre_Forma(const QString& clave)
{
    if (QWidget* abierta = d->formas.value(clave)) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(abierta->parentWidget())) {
            sub->showNormal();
            Area->setActiveSubWindow(sub);
        }
        abierta->setFocus();
        return;
    }
    const auto crea = Registro().value(clave);
    if (!crea) return;
    QWidget* forma = crea();
    d->formas.insert(clave, forma);
    QMdiSubWindow* sub = Area->addSubWindow(forma);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->resize(sub->sizeHint());
    sub->show();
    Area->setActiveSubWindow(sub);
    forma->setFocus();
}

void frmMenu::Personaliza(const QString& clave)
{
    auto elige_archivo = []() -> QString {
        QFileDialog dialogo;
        dialogo.setObjectName(QStringLiteral("CDialog"));
        dialogo.setNameFilter(QStringLiteral("Pictures (*.bmp *.jpg *.wmf)"));
        dialogo.setFileMode(QFileDialog::ExistingFile);
        if (Dialogos().Ejecuta_Modal(dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
        return dialogo.selectedFiles().constFirst();
    };
    auto elige_color = [](const QColor& actual) {
        QColorDialog dialogo(actual);
        dialogo.setObjectName(QStringLiteral("CDialog"));
        return Dialogos().Ejecuta_Modal(dialogo) == QDialog::Accepted ? dialogo.selectedColor() : actual;
    };
    if (clave == QLatin1String("B_FOPC")) {
        const QString archivo = elige_archivo();
        if (!archivo.isEmpty()) {
            d->fondo_opciones = archivo;
        } else {
            if (d->fondo_opciones.isEmpty()
                || Muestra_Confirmacion(QStringLiteral("Está seguro de eliminar el fondo para las opciones?"), false) != Boton_Si)
                return;
            d->fondo_opciones.clear();
        }
    } else if (clave == QLatin1String("B_FWRK")) {
        const QString archivo = elige_archivo();
        if (!archivo.isEmpty()) {
            d->fondo_area = archivo;
            Area->setBackground(QBrush(QPixmap(archivo)));
        } else {
            if (d->fondo_area.isEmpty()
                || Muestra_Confirmacion(QStringLiteral("Está seguro de eliminar el fondo para el área de trabajo?"), false) != Boton_Si)
                return;
            d->fondo_area.clear();
            Area->setBackground(palette().brush(QPalette::Dark));
        }
        Guarda_Configuracion(QStringLiteral("PERSONALIZACION"), QStringLiteral("FONDOAREA"), d->fondo_area);
        Area->update();
        return;
    } else if (clave == QLatin1String("B_TITMENU")) {
        d->color_paginas = elige_color(d->color_paginas.isValid() ? d->color_paginas : palette().color(QPalette::ButtonText));
    } else if (clave == QLatin1String("B_TITOPC")) {
        d->color_opciones = elige_color(d->color_opciones.isValid() ? d->color_opciones : palette().color(QPalette::ButtonText));
    }
    // Applies the bar's personalisation (also at start, with an empty key) and keeps it.
    for (int i = 0; i < d->paginas->count(); ++i) {
        QWidget* pagina = d->paginas->widget(i);
        QPalette p = pagina->palette();
        if (d->fondo_opciones.isEmpty()) {
            pagina->setAutoFillBackground(false);
            p.setBrush(QPalette::Window, palette().brush(QPalette::Window));
        } else {
            pagina->setAutoFillBackground(true);
            p.setBrush(QPalette::Window, QBrush(QPixmap(d->fondo_opciones)));
        }
        if (d->color_opciones.isValid()) p.setColor(QPalette::ButtonText, d->color_opciones);
        pagina->setPalette(p);
    }
    if (d->color_paginas.isValid())
        d->paginas->setStyleSheet(QStringLiteral("QToolBox::tab { color: %1; }").arg(d->color_paginas.name()));
    if (!clave.isEmpty()) Guarda_Barra();
}

void frmMenu::Guarda_Barra()
{
    QSettings barra(d->archivo_barra, QSettings::IniFormat);
    barra.setValue(QStringLiteral("Estado"), saveState().toBase64());
    barra.setValue(QStringLiteral("Fondo_Opciones"), d->fondo_opciones);
    barra.setValue(QStringLiteral("Color_Titulos_Menu"), d->color_paginas.isValid() ? d->color_paginas.name() : QString());
    barra.setValue(QStringLiteral("Color_Titulos_Opciones"), d->color_opciones.isValid() ? d->color_opciones.name() : QString());
    barra.sync();
}

void frmMenu::closeEvent(QCloseEvent* evento)
{
    evento->ignore();
    Salir();
}

void frmMenu::Salir()
{
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de salir del sistema?"), false) != Boton_Si) return;
    Guarda_Posicion(this);
    Guarda_Barra();
    Cierra_Programa();
}
