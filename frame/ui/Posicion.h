#pragma once
// Where each form's window was and how its list's columns were laid out, kept per user in the
// settings store under the form's caption; and the layout of a detail inside its frame.
#include <QString>

#include <functional>

class QMdiArea;
class QTreeView;
class QWidget;

// Closes a form, with its MDI frame when it has one.
void Cierra_Forma(QWidget* forma);
// For a form of fixed size, when it gets its parent: inside the main window its frame has a fixed
// border and only the close button.
void Marco_Fijo(QWidget* forma);
// Calls activa / desactiva as the form's window (its MDI frame, or itself) gains or loses the
// activation.
void Sigue_Activacion(QWidget* forma, std::function<void()> activa, std::function<void()> desactiva);

void Guarda_Posicion(QWidget* forma);
void Restaura_Posicion(QWidget* forma, bool restaura_estado, bool restaura_tamano);
// Whether the form's window has a size kept from an earlier session.
bool Tamano_Guardado(QWidget* forma);
void Guarda_Columnas(QWidget* forma, QTreeView* lista);
// Also adds the last two entries of the form's search menu (mnuSearch).
void Restaura_Columnas(QWidget* forma, QTreeView* lista);
// Lays a detail control (a grid) out inside a maintenance frame; distances in twips.
void Ajusta_Detalle(QWidget* control, QWidget* marco, QWidget* marco_interno, int& reserva, const QString& izquierda,
                    bool fija_arriba, QString& arriba);
// Lays the list (Registros) and the detail frame (Mantenimiento) out side by side ("H") or one
// above the other, by the share the user chose with the main window's slider ("Regs_pantalla"):
// from the lowest to the highest position the list grows evenly from its least to what leaves the
// frame its least, so that every position shows some of both.
void Ajusta_Proporcion(QWidget* forma, const QString& orientacion);
// The room list and frame share along the slider's direction, and the least and the most the list
// takes of it, in twips; all 0 for a form without both.
struct Tramo_Lista {
    int espacio = 0;
    int minimo = 0;
    int maximo = 0;
};
Tramo_Lista Tramo_Proporcion(QWidget* forma, const QString& orientacion);
// Tiles the visible, not minimised windows of a work area: Qt::Horizontal lays them one above
// the other, each as wide as the area; Qt::Vertical lays them side by side, each as tall as it.
void Alinea_Ventanas(QMdiArea* area, Qt::Orientation orientacion);
