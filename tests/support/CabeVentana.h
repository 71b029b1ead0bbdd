#pragma once
// Whether the windows a main window opens fit its work area, and the fonts they are tried under:
// each window inside the area, its form not cut by the window (shown whole, or scrolling inside
// it), no control cut by the form, and every command of its bars in sight and uncovered.
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class DialogosGuionados;
class QMdiArea;
class QMdiSubWindow;
class QRect;
class VentanaPrincipal;

// A rectangle as the checks' lines show it: "x,y wxh".
QString Texto_Rect(const QRect& g);

// A font commonly installed beside the set-up's: its files under the data folders (fonts/...);
// the first names its family.
struct FuenteComun {
    const char* paquete;
    std::vector<const char*> archivos;
};
const std::vector<FuenteComun>& Fuentes_Comunes();

// While it lives, the application's font and every family the forms name are those of one common
// font (at the application's size); Familia() is empty when its files are not installed.
class FuenteCaso {
public:
    explicit FuenteCaso(const FuenteComun& fuente);
    // Of the font in those files (the first names the family).
    explicit FuenteCaso(const QStringList& archivos);
    ~FuenteCaso();
    FuenteCaso(const FuenteCaso&) = delete;
    FuenteCaso& operator=(const FuenteCaso&) = delete;

    QString Familia() const { return familia_; }
    // The family a form's named font resolves to now.
    static QString Familia_Resuelta(const char* nombre);

    // The families the forms name for their fonts.
    static constexpr const char* Familias_Formas[] = {"Arial", "Tahoma"};

private:
    QFont anterior_;
    QString familia_;
    QList<int> ids_;
};

// The common fonts installed whose controls the checks look at: DejaVu Sans and the first family
// wider than it.
std::vector<const FuenteComun*> Fuentes_Controles();

// What keeps a window of the work area from fitting it, one line each; none when it fits.
QStringList Problemas_Ventana(const QMdiArea* area, const QMdiSubWindow* ventana);

// Every picture and caption of the bars of a window of the work area that is in sight, in part or
// whole, runs its own command when pressed at its centre: one line for each that does not, or that
// shows beside another command's or from under another bar.
QStringList Problemas_Barras(QMdiArea* area, QMdiSubWindow* ventana);

// In a form shown, two controls that overlap (unless one holds the other), a control painted under
// another, a label, caption, button, frame title, tab or list heading whose text is cut, a number
// or a date cut in a list's or grid's cell or a row's title cut in a grid, an input narrower than
// what it holds, and a list or grid that shows too few whole rows.
QStringList Problemas_Controles(QWidget* forma);

// A document form's list (the list under a form's filters) that shows fewer than eight whole rows
// where the work area's unused height below its window and its detail frame's height beyond its
// least would give them: one line; none when it shows them or there is no such room.
QStringList Filas_Documento(const QMdiArea* area, const QMdiSubWindow* ventana);

// Each grid of a form's detail frame that shows fewer than eight whole rows where the work area's
// unused height below its window would give them: one line each.
QStringList Filas_Grid(const QMdiArea* area, const QMdiSubWindow* ventana);

// Each grid of a form in a window of the work area that scrolls sideways while the area leaves
// width unused to the right of its window, or its form to the right of the grid: one line each.
QStringList Grid_Ancho_Libre(const QMdiArea* area, const QMdiSubWindow* ventana);

// In a form shown, each cell of a grid in sight whose text, or for a drop-down cell one of its
// choices, is not shown whole in its column (the rows' titles are Problemas_Controles' own).
QStringList Celdas_Cortadas(QWidget* forma);

// In a main window shown, each tab of its module panel whose caption is not drawn whole, the open
// page of options when it scrolls sideways, and each of its options whose caption is not drawn whole.
QStringList Modulos_Cortados(QWidget* principal);

// The options of a main window that open a form, in the order of its menus.
QStringList Opciones_Con_Forma(const VentanaPrincipal& menu);

// Under each common font and at 1024x768, at the default size and maximised, each option of the
// main window that opens a form opens its windows with no message and with bars whose pictures and
// captions run their own commands; at the set sizes the windows fit the work area and, at every
// size, under DejaVu Sans and the first family wider than it, show no overlapping controls nor cut
// texts, also with the list-share slider at its lowest, a quarter, three quarters and its highest,
// and again once reopened at the places and sizes they kept on closing.
// Under every other family of the machine, at each size, the module panel's captions are whole.
void Comprueba_Ventanas_Menu(VentanaPrincipal& menu, DialogosGuionados& dialogos);
