cmake_minimum_required(VERSION 3.20)
# Plants stand-ins for d3d11.dll and d3dcompiler_47.dll beside a copy of zq_dump and in its
# working folder, renders a scene with the Direct3D switch on, and fails if either was loaded.
#   -DPROG=zq_dump -DEMU=emulator -DSCENE=scene.json -DWORK=folder -DPLANTED=dll1|dll2
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${PROG} DESTINATION ${WORK})
string(REPLACE "|" ";" planted "${PLANTED}")
file(COPY ${planted} DESTINATION ${WORK})
file(READ ${SCENE} scene)
# The switch goes first in the settings list.
if(scene MATCHES "\"settings\": *\\[ *\\]")
  string(REGEX REPLACE "\"settings\": *\\[ *\\]" "\"settings\":[[\"设置GPU加速\",1]]" scene "${scene}")
else()
  string(REGEX REPLACE "\"settings\": *\\[" "\"settings\":[[\"设置GPU加速\",1]," scene "${scene}")
endif()
file(WRITE ${WORK}/scene.json "${scene}")
get_filename_component(name ${PROG} NAME)
execute_process(COMMAND ${EMU} ${WORK}/${name} raster scene.json out.bmp --log gpu.log WORKING_DIRECTORY ${WORK}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "zq_dump raster failed with ${rc}:\n${out}\n${err}")
endif()
if(EXISTS ${WORK}/planted_dll_loaded.txt)
  message(FATAL_ERROR "a DLL planted beside the program was loaded")
endif()
