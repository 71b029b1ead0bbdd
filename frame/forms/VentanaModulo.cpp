/*
 * Adds to the main window what a program beside KVL_GN needs: starting KVL_GN, reading the
 * selectors again afterwards, and a slider for the list share. A successful start only sets
 * tag_barra_; the next option run (Prepara_Opcion) or drop-down opened (Abriendo_Selector) finds
 * the mark, reloads the lists and clears it. The slider works both ways: Calcula_Slider writes the
 * active form's present share into it with signals blocked, while Cambia_Deslizador stores a value
 * the user picks and asks the form to lay itself out again.
 */
#include "frame/forms/VentanaModulo.h"

#include "frame/db/Conexion.h"
#include "frame/ui/AreaDesplazable.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Login.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace {

// The program's own options stay in front, so Busca_Opcion, which returns the first match, finds
// one of them before a common option with the same key.
std::vector<VentanaPrincipal::Opcion> Con_Opciones_Comunes(std::vector<VentanaPrincipal::Opcion> opciones)
{
    opciones.insert(opciones.end(), {
        {.clave = "B_FOPC", .titulo = "Opciones", .ayuda = "Cambiar el fondo de las opciones", .grupo = "TB_PERSONALIZAR"},
        {.clave = "B_FWRK", .titulo = "Trabajo", .ayuda = "Cambiar el fondo del área de trabajo", .grupo = "TB_PERSONALIZAR"},
        {.clave = "B_TITMENU", .titulo = "Títulos del menú", .ayuda = "Cambiar color en títulos del menú", .grupo = "TB_PERSONALIZAR"},
        {.clave = "B_TITOPC", .titulo = "Títulos de opciones", .ayuda = "Cambiar color en títulos de opciones", .grupo = "TB_PERSONALIZAR"},
        {.clave = "B_ABOUT", .titulo = "Acerca de...", .ayuda = "Información acerca del sistema y la empresa que lo creó", .grupo = "TB_HERRAMIENTA"},
    });
    return opciones;
}

} // namespace

VentanaModulo::VentanaModulo(std::vector<Grupo> grupos, std::vector<Opcion> opciones, QWidget* parent)
    : VentanaPrincipal(std::move(grupos), Con_Opciones_Comunes(std::move(opciones)), parent)
{
}

VentanaModulo::~VentanaModulo() = default;

// Ejecuta_Opcion stops the other keys while no company is selected. Without this exception a user
// with an empty company list could neither leave through the menu nor start KVL_GN.
bool VentanaModulo::Opcion_Sin_Empresa(const QString& clave) const
{
    return clave == QLatin1String("MB_SALIR") || clave == QLatin1String("MB_GENERAL");
}

// True tells Ejecuta_Opcion to go no further. A failed start returns true as well, since
// Inicia_Generales has already told the user.
bool VentanaModulo::Ejecuta_Propia(const QString& clave)
{
    if (clave != QLatin1String("MB_GENERAL")) return false;
    Inicia_Generales();
    return true;
}

// Runs after the check for a chosen company but before Valida_Opcion, so an option that needs a
// branch is judged against the lists just read.
void VentanaModulo::Prepara_Opcion(const QString& clave)
{
    Q_UNUSED(clave);
    if (tag_barra_.isEmpty()) return;
    Llena_empresas();
    Llena_sucursales();
    tag_barra_.clear();
}

void VentanaModulo::Inicia_Generales()
{
    const QString programa = QDir(Carpeta_Programa()).filePath(QStringLiteral("KVL_GN"));
    // A program that is there but cannot be started is as absent to the user.
    if (!QFile::exists(programa) || !Inicia_Programa_Sesion(programa)) {
        Muestra_Error(QStringLiteral("Se detectó que el programa para administrar las definiciones generales no está disponible, "
                                     "revise el siguiente directorio y archivo: ")
                      + programa);
        return;
    }
    // Set only after a successful start; a failed one leaves the mark as it was. Only emptiness is
    // tested, so the text itself does not matter.
    tag_barra_ = QStringLiteral("*");
}

// The query has no filter on state or user, so the first message also covers companies that exist
// but are all inactive.
void VentanaModulo::Sin_Empresas()
{
    if (Existen_Registros(QStringLiteral("Select 1 from GN_EMPRESA")))
        Muestra_Error(QStringLiteral("Se detectó que NO LE HAN ASIGNADO empresa(s) de trabajo activas. SOLICITE ACCESO AL "
                                     "ADMINISTRADOR DEL SISTEMA."));
    else
        Muestra_Error(QStringLiteral("Se detectó que NO EXISTEN empresas de trabajo, SOLICITE AL ADMINISTRADOR DEL SISTEMA LA "
                                     "DEFINICION DE LA(S) EMPRESA(S)."));
}

void VentanaModulo::Abriendo_Selector(bool es_empresa)
{
    if (tag_barra_.isEmpty()) return;
    if (es_empresa) {
        // Companies defined meanwhile are offered from the first, whatever was chosen before.
        Guarda_Configuracion(objectName(), QStringLiteral("EMP_") + Usuario_BD, QString());
        // Primera_Activacion returns at once unless this flag is set, and clears it again itself.
        primera_activacion_ = true;
        Primera_Activacion();
    } else {
        Llena_sucursales();
    }
    tag_barra_.clear();
}

// The widget in the right corner has a second effect: Muestra_Hija looks for it and then gives the
// child windows EstiloHija. The range 0 to 100 makes the slider's value a percentage.
void VentanaModulo::Agrega_Proporcion()
{
    auto* caja = new QWidget(menuBar());
    auto* capa = new QHBoxLayout(caja);
    capa->setContentsMargins(4, 0, 4, 0);
    auto* minimo = new QLabel(QStringLiteral("Proporción de lista (Min)"), caja);
    minimo->setObjectName(QStringLiteral("AnchoRegsMin"));
    deslizador_ = new QSlider(Qt::Horizontal, caja);
    deslizador_->setObjectName(QStringLiteral("Visualiza_Regs"));
    deslizador_->setAccessibleName(QStringLiteral("Proporción de lista"));
    deslizador_->setRange(0, 100);
    deslizador_->setFixedWidth(120);
    minimo->setBuddy(deslizador_);
    auto* maximo = new QLabel(QStringLiteral("(Max)"), caja);
    maximo->setObjectName(QStringLiteral("AnchoRegsMax"));
    capa->addWidget(minimo);
    capa->addWidget(deslizador_);
    capa->addWidget(maximo);
    menuBar()->setCornerWidget(caja, Qt::TopRightCorner);
    connect(deslizador_, &QSlider::valueChanged, this, &VentanaModulo::Cambia_Deslizador);
}

// Ends with 0 when there is no active form or it has no "Registros" widget. All lengths are
// compared in twips.
void VentanaModulo::Calcula_Slider(const QString& orientacion)
{
    if (!deslizador_) return;
    QMdiSubWindow* sub = Area->activeSubWindow();
    QWidget* forma = Forma_Hija(sub);
    QWidget* lista = forma ? forma->findChild<QWidget*>(QStringLiteral("Registros")) : nullptr;
    double porcion = 0;
    if (lista) {
        // The position that lays the list out as it is now; without a frame beside it, its share.
        const bool horizontal = orientacion == QLatin1String("H");
        const Tramo_Lista tramo = Tramo_Proporcion(forma, orientacion);
        const int tamano = horizontal ? Twips(lista->width()) : Twips(lista->height());
        const int espacio = horizontal ? Twips(forma->width()) - Twips(lista->x()) - 60 : Twips(forma->height()) - Twips(lista->y()) - 60;
        // With a range of 2000 to 6000, a list of 3000 gives 100 * 1000 / 4000 = 25; sizes outside
        // the range are held at 0 or 100. With no range and no frame, a list of 3000 in a space of
        // 6000 gives 50.
        if (tramo.maximo > tramo.minimo) porcion = std::clamp(100.0 * (tamano - tramo.minimo) / (tramo.maximo - tramo.minimo), 0.0, 100.0);
        else if (tramo.espacio == 0 && espacio > 0) porcion = 100.0 * tamano / espacio;
    }
    // Showing the form's share is not choosing one: nothing is stored.
    const QSignalBlocker bloqueo(deslizador_);
    deslizador_->setValue(static_cast<int>(std::nearbyint(porcion * deslizador_->maximum() / 100.0)));
}

// The share is stored under the form's title before the form is called, because Cambia_Proporcion
// receives no value. The method is looked up first, since not every form has it.
void VentanaModulo::Cambia_Deslizador(int valor)
{
    QMdiSubWindow* sub = Area->activeSubWindow();
    QWidget* forma = Forma_Hija(sub);
    if (!forma) return;
    Guarda_Configuracion(forma->windowTitle(), QStringLiteral("Regs_pantalla"), QString::number(valor));
    if (forma->metaObject()->indexOfMethod("Cambia_Proporcion()") >= 0) QMetaObject::invokeMethod(forma, "Cambia_Proporcion");
}
