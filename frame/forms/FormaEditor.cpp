/*
 * Builds a settings window's buttons and layout, fills its combo boxes and loads it once, on its
 * first show event. A derived editor calls Crea_Botones before Coloca_Contenido, which places the
 * toolbar only if it already exists. showEvent then runs Form_Load, which calls the derived
 * class's three hooks in a fixed order, and closeEvent stores the placement of an editor that was
 * loaded.
 */
#include "frame/forms/FormaEditor.h"

#include "frame/db/Conexion.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>
#include <vector>

bool FormaEditor::event(QEvent* evento)
{
    // Adding the editor to an MDI area reparents it into its subwindow, so the fixed border is
    // applied on that change of parent.
    if (evento->type() == QEvent::ParentChange) Marco_Fijo(this);
    return QWidget::event(evento);
}

void FormaEditor::Crea_Botones(const std::function<void(const QString& clave)>& pulsa)
{
    Botones = new QToolBar(this);
    Botones->setObjectName(QStringLiteral("Botones"));
    Agrega_Boton(Botones, QStringLiteral("Aceptar"), QStringLiteral("Acepta&r"))->setToolTip(QStringLiteral("Grabar los parámetros"));
    Agrega_Boton(Botones, QStringLiteral("Cancelar"), QStringLiteral("Cance&lar"))
        ->setToolTip(QStringLiteral("Regresar a pantalla anterior"));
    // pulsa is captured by copy, since the caller's function object may be gone when a button is
    // pressed.
    connect(Botones, &QToolBar::actionTriggered, this, [pulsa](QAction* a) { pulsa(Clave_Boton(a)); });
}

void FormaEditor::Coloca_Contenido(QWidget* contenido)
{
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(Pixeles(60), Pixeles(60), Pixeles(60), Pixeles(60));
    capa->addWidget(contenido);
    if (Botones) capa->addWidget(Botones, 0, Qt::AlignRight);
    capa->setSizeConstraint(QLayout::SetFixedSize);
}

void FormaEditor::Asigna_Listas_Fijas(std::initializer_list<std::pair<QComboBox*, QStringList>> listas)
{
    for (const auto& [combo, elementos] : listas) {
        QSignalBlocker bloqueo(combo);
        combo->clear();
        combo->addItems(elementos);
        // An empty combo selects its first entry when items are added, so the selection is cleared
        // afterwards.
        combo->setCurrentIndex(-1);
    }
}

void FormaEditor::Llena_Listas_Monedas(const QString& texto, std::initializer_list<QComboBox*> listas)
{
    // The blockers live until the function returns, so the final deselection is silent as well.
    std::vector<std::unique_ptr<QSignalBlocker>> bloqueos;
    for (QComboBox* lista : listas) {
        bloqueos.push_back(std::make_unique<QSignalBlocker>(lista));
        lista->clear();
    }
    if (Abre_Consulta(texto)) {
        for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext()) {
            const QString item = Formatea_Campo(1).trimmed() + QStringLiteral(": (") + Formatea_Campo(2).trimmed()
                + QStringLiteral(") - ") + Formatea_Campo(3);
            for (QComboBox* lista : listas) lista->addItem(item);
        }
    }
    for (QComboBox* lista : listas) lista->setCurrentIndex(-1);
}

void FormaEditor::Form_Load()
{
    if (Botones) Asigna_Imagenes(Botones, 24);
    Define_campos();
    Alinea_Controles();
    Leer_Param();
    Modo_Forma = 3;
    Asigna_Titulo(this, QString());
    Restaura_Posicion(this, false, false);
}

void FormaEditor::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (cargada_) return;
    // Marked before loading, so a show event raised during Form_Load does not load the editor
    // again.
    cargada_ = true;
    Form_Load();
}

void FormaEditor::closeEvent(QCloseEvent* evento)
{
    if (cargada_ && !cerrada_) {
        cerrada_ = true;
        Guarda_Posicion(this);
    }
    QWidget::closeEvent(evento);
}
